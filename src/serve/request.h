// What a request asks for, decided from its method and target alone: the token, the few paths
// the server makes, and a mission only by its place in the listing or its exact listed name.
#pragma once

#include <string>
#include <vector>

#include "serve/module.h"

enum class Resource { Page, State, Card, Events };

struct Answer {
    int status = 404;  // 200: serve `resource`; otherwise only this status
    Resource resource = Resource::Page;
    std::string mission;  // a listed name; empty: the one the player works on
    int flight = 0;
    TpServeCardLook look{kTpServePortrait, kTpServeDay, kTpServePng, 0, 0};
};

// token empty: none is asked for. target: the request line's target as sent, not decoded.
Answer Route(const std::string& method, const std::string& target, const std::string& token,
             const std::vector<std::string>& missions);

// Without a token the server answers only pages opened by this machine's own name: a Host
// header of 127.0.0.1, [::1] or localhost, with or without a port. Another name is a site
// that has pointed its own name at this machine (DNS rebinding) to read the cards.
bool IsLoopbackHost(const std::string& host);

// A query value's %XX and "+" decoded; false for a broken escape or a decoded NUL.
bool DecodeQueryValue(const std::string& raw, std::string& value);
