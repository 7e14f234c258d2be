// The one page the server makes (page.html in the source tree, built in).
#pragma once

#include <string>

inline const char* const kServePageType = "text/html; charset=utf-8";
const std::string& ServePage();
