/*
 * Builds the two descriptions of a campaign from its squad file and the squadron name list. The
 * squad file gives the number, leader and theatre; the number then selects the name. Each failed
 * read ends the work early, with the file at fault named in the result.
 */
#include "mission/campaign_description.h"

#include "mission/game_files.h"
#include "platform/dos.h"

int TheatreIndex(const std::string& theatre) {
    static const char* const kCodes[] = {"Kore", "Pana", "Kuwa", "Japa", "Indi", "Isra"};
    // Only four characters count, and case matters: "Korea" gives 0, "korea" gives -1.
    for (int i = 0; i < 6; ++i)
        if (theatre.compare(0, 4, kCodes[i]) == 0) return i;
    return -1;
}

namespace {

std::string TheatreText(const std::string& theatre) {
    // Same order as kCodes, since TheatreIndex supplies the subscript.
    static const char* const kTexts[] = {
        "are fighting in Korea.",  "are fighting in Panama.",   "are fighting in Kuwait.",
        "are fighting in the Kurile Islands. ", "are fighting in Pakistan.", "are fighting in Israel.",
    };
    int i = TheatreIndex(theatre);
    return i < 0 ? "are not assigned to a theatre." : kTexts[i];
}

}  // namespace

CampaignDescription DescribeCampaign(const std::string& campaignFile) {
    CampaignDescription d;
    std::string squadFile = CompanionFileName(campaignFile, ".SQU");
    SquadInfo squad;
    if (!dos::FileExists(squadFile) || !ReadSquadFile(squadFile, squad)) {
        d.missingFile = squadFile;
        // A file that exists here failed in reading; otherwise it is absent.
        d.unreadable = dos::FileExists(squadFile);
        return d;
    }
    d.squadronNumber = squad.squadronNumber;
    if (squad.squadronNumber < 0) return d;
    std::string squadron;
    if (!dos::FileExists("SQDNAMES.STR") || !ReadSquadronName(squad.squadronNumber, squadron)) {
        d.missingFile = "SQDNAMES.STR";
        d.unreadable = dos::FileExists("SQDNAMES.STR");
        return d;
    }
    // RankText brings its own trailing space and is empty outside 0 to 4.
    std::string leader = squadron + " led by " + RankText(squad.rankCode) + squad.leaderName;
    std::string theatre = TheatreText(squad.theatre);
    d.listDescription = " The" + leader + theatre;
    d.headerDescription = "The " + leader + " " + theatre;
    return d;
}
