// libcurl's line of `ZFETCH1.scr --version`: its version and those of the
// libraries it was built with, as curl_version() words them, from
// curl_version_info(). curl_version() itself also starts OpenLDAP (a host
// name lookup, every SASL plugin, ldap.conf) only to name its version.
#pragma once

#include <curl/curl.h>

#include <string>

namespace zephlow::companion {

// "libcurl/7.88.1 OpenSSL/3.0.19 zlib/1.2.13 ... nghttp2/1.52.0": each
// library the info names, the fields its `age` does not hold left out.
std::string CurlVersionLine(const curl_version_info_data& info);

}  // namespace zephlow::companion
