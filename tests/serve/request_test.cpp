// What the server answers from a request's method and target alone.
#include <gtest/gtest.h>

#include "serve/request.h"

namespace {

// The order matters, because m= also takes a place counted from zero: the tests below rely on 2
// being REDFL1.FLA, 3 being MISSION1.KFM and 4 being one past the end.
const std::vector<std::string> kListed = {"SQUAD1.CAM", "SQUAD2.CAM", "REDFL1.FLA", "MISSION1.KFM"};
// The near-miss targets in the first test are this value typed out by hand with one character
// changed, dropped or added, so a new value here means rewriting them too.
const std::string kToken = "0123456789abcdef0123456789abcdef";

struct Case {
    const char* method;
    const char* target;
    int status;
};

// The token is judged before the method and the path: POST and an unknown path get 403 here, not
// the 405 and 404 they get once no token is asked for. A second t= spoils the request even when
// its value is right. The last three rows carry the token once and pass, the final one because %30
// decodes to its leading 0.
TEST(ServeRequest, WithoutTheTokenEveryRequestIsForbiddenWhateverItAsks) {
    for (const Case& c : std::vector<Case>{
             {"GET", "/", 403},
             {"GET", "/state", 403},
             {"GET", "/?t=", 403},
             {"GET", "/?t=0123456789abcdef0123456789abcdee", 403},  // the last character off
             {"GET", "/?t=1123456789abcdef0123456789abcdef", 403},  // the first
             {"GET", "/?t=0123456789abcdef0123456789abcde", 403},   // one short
             {"GET", "/?t=0123456789abcdef0123456789abcdef0", 403}, // one more
             {"GET", "/?T=0123456789abcdef0123456789abcdef", 403},
             {"GET", "/state?m=SQUAD1.CAM&t=x&t=0123456789abcdef0123456789abcdef", 403},  // twice
             {"GET", "/../../etc/passwd", 403},
             {"POST", "/", 403},
             {"DELETE", "/card?f=1", 403},
             {"GET", "/?t=0123456789abcdef0123456789abcdef", 200},
             {"HEAD", "/events?t=0123456789abcdef0123456789abcdef", 200},
             {"GET", "/card?f=2&t=%30123456789abcdef0123456789abcdef", 200},  // escapes are decoded
         })
        EXPECT_EQ(Route(c.method, c.target, kToken, kListed).status, c.status) << c.method << " " << c.target;
}

// The empty token switches the token check off, so the method's own status shows. Methods match by
// exact case, which is why "get" is refused.
TEST(ServeRequest, OnlyGetAndHeadAreAnswered) {
    for (const char* m : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS", "TRACE", "CONNECT", "get", ""})
        EXPECT_EQ(Route(m, "/", "", kListed).status, 405) << m;
    EXPECT_EQ(Route("GET", "/", "", kListed).status, 200);
    EXPECT_EQ(Route("HEAD", "/", "", kListed).status, 200);
}

// A value that cannot be decoded gives 400, while one that decodes but matches nothing listed
// gives 404. Decoding comes before the comparison, so SQUAD1%2ECAM is found, whereas the path is
// never decoded and /%73tate is not. A card also needs a flight number, starting from 1.
TEST(ServeRequest, NoPathNamesAFileAndOnlyListedMissionsAreTaken) {
    for (const Case& c : std::vector<Case>{
             {"GET", "/SQUAD1.CAM", 404},
             {"GET", "/index.html", 404},
             {"GET", "//", 404},
             {"GET", "/state/", 404},
             {"GET", "/%73tate", 404},  // the path is taken as sent
             {"GET", "/../SQUAD1.CAM", 404},
             {"GET", "/state/../card", 404},
             {"GET", "/state%2F..%2Fcard", 404},
             {"GET", "/state?m=../SQUAD1.CAM", 404},
             {"GET", "/state?m=..%2FSQUAD1.CAM", 404},
             {"GET", "/state?m=%2E%2E%2Fetc%2Fpasswd", 404},
             {"GET", "/state?m=/etc/passwd", 404},
             {"GET", "/state?m=sub%2FSQUAD1.CAM", 404},
             {"GET", "/state?m=squad1.cam", 404},  // the exact listed name only
             {"GET", "/state?m=SQUAD1.CAM%00", 400},
             {"GET", "/state?m=SQUAD3.CAM", 404},
             {"GET", "/state?m=SQUAD1.CAM.", 404},
             {"GET", "/state?m=4", 404},  // one past the listing
             {"GET", "/state?m=-1", 404},
             {"GET", "/state?m=%", 400},
             {"GET", "/state?m=%G1", 400},
             {"GET", "/state?m=SQUAD1.CAM", 200},
             {"GET", "/state?m=SQUAD1%2ECAM", 200},
             {"GET", "/state?m=3", 200},
             {"GET", "/state?m=", 200},  // the one being planned
             {"GET", "/card?m=REDFL1.FLA", 404},  // no flight
             {"GET", "/card?m=REDFL1.FLA&f=0", 404},
             {"GET", "/card?m=REDFL1.FLA&f=x", 404},
             {"GET", "/card?m=REDFL1.FLA&f=1", 200},
         })
        EXPECT_EQ(Route(c.method, c.target, "", kListed).status, c.status) << c.target;
}

TEST(ServeRequest, TheMissionByPlaceOrNameAndTheLookArePassedOn) {
    Answer a = Route("GET", "/card?m=2&f=3&size=landscape&theme=night&format=svg&model=1&factor=10&v=7", "", kListed);
    // Fatal on failure, since the fields below mean nothing in a refused answer.
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.resource, Resource::Card);
    EXPECT_EQ(a.mission, "REDFL1.FLA");
    EXPECT_EQ(a.flight, 3);
    EXPECT_EQ(a.look.size, kTpServeLandscape);
    EXPECT_EQ(a.look.theme, kTpServeNight);
    EXPECT_EQ(a.look.format, kTpServeSvg);
    EXPECT_EQ(a.look.model, 1);
    EXPECT_EQ(a.look.factor, 10);

    // With no look in the query, the defaults come back; a model or factor of 0 means that none
    // was asked for.
    a = Route("GET", "/state?m=MISSION1.KFM", "", kListed);
    EXPECT_EQ(a.resource, Resource::State);
    EXPECT_EQ(a.mission, "MISSION1.KFM");
    EXPECT_EQ(a.look.size, kTpServePortrait);
    EXPECT_EQ(a.look.theme, kTpServeDay);
    EXPECT_EQ(a.look.model, 0);  // TANKPLOT.CFG's
    EXPECT_EQ(a.look.factor, 0);

    // A bad look is refused, not replaced by its default. An explicit 0 is refused too, and factor
    // 11 lies just past the 10 accepted above.
    for (const char* bad : {"/state?size=square", "/state?theme=dusk", "/state?format=gif", "/state?model=4",
                            "/state?model=0", "/state?factor=11", "/state?factor=0", "/state?factor=5.5"})
        EXPECT_EQ(Route("GET", bad, "", kListed).status, 400) << bad;
}

// With nothing listed even place 0 is past the end, but a request that names no mission needs no
// listing.
TEST(ServeRequest, AnEmptyListingTakesNoMission) {
    EXPECT_EQ(Route("GET", "/state?m=0", "", {}).status, 404);
    EXPECT_EQ(Route("GET", "/state", "", {}).status, 200);
}

// The whole host must match, in any letter case, with an optional port of digits; comparing only
// the beginning would let 127.0.0.1.evil.example through.
TEST(ServeRequest, WithoutATokenOnlyThisMachinesOwnNamesAreAnswered) {
    for (const char* host : {"127.0.0.1:8034", "127.0.0.1", "localhost:8034", "LocalHost", "[::1]:8034", "[::1]"})
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    for (const char* host : {"", "evil.example:8034", "127.0.0.1.evil.example:8034", "localhost.:8034",
                             "127.0.0.2:8034", "127.0.0.1:", "127.0.0.1:80a", "[::1]x", "::1", "localhost:8034:1"})
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
}

TEST(ServeRequest, QueryValuesDecode) {
    std::string v;
    EXPECT_TRUE(DecodeQueryValue("a+b%20c%2f%2F", v));
    EXPECT_EQ(v, "a b c//");
    // %00 is well-formed hex but still refused, so a decoded value holds no NUL; this is what
    // turns m=SQUAD1.CAM%00 into a 400 above.
    for (const char* bad : {"%", "%2", "%zz", "a%0", "%00"}) EXPECT_FALSE(DecodeQueryValue(bad, v)) << bad;
}

}  // namespace
