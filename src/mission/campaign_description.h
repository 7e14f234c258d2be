// A campaign described from its squad file and "SQDNAMES.STR", as the selection list and the
// reports' headers show it.
#pragma once

#include <string>

// A campaign file described from its squad file and "SQDNAMES.STR": the list description
// (info line) and the header description (MissionDescription). missingFile names the file
// that is missing, or with unreadable set the one that is there but cannot be read; a negative
// squadron number leaves both descriptions empty.
struct CampaignDescription {
    std::string missingFile;
    bool unreadable = false;
    int squadronNumber = 0;
    std::string listDescription, headerDescription;
};
CampaignDescription DescribeCampaign(const std::string& campaignFile);

// The theatre codes of a squad file ("Kore", "Pana", "Kuwa", "Japa", "Indi", "Isra") by the
// first four characters of its theatre text: 0 to 5, -1 for none.
int TheatreIndex(const std::string& theatre);
