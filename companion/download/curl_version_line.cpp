/*
 * Joins the versions of curl and the libraries it was built with into one line, leaving out those
 * curl does not name.
 */
#include "companion/download/curl_version_line.h"

namespace zephlow::companion {

std::string CurlVersionLine(const curl_version_info_data& info) {
  std::string line = "libcurl/";
  line += info.version != nullptr ? info.version : "?";
  const auto add = [&line](const char* name, const char* version) {
    if (version == nullptr || *version == '\0') return;
    line += ' ';
    line += name;
    line += version;
  };
  // These name their library themselves ("OpenSSL/3.0.19", "libssh2/1.10.0").
  add("", info.ssl_version);
  add("zlib/", info.libz_version);
  // The struct gains fields with each age, and `age` tells how far the loaded library fills it; a
  // field newer than that must not be read. The two above belong to the first age.
  if (info.age >= CURLVERSION_FIFTH) add("brotli/", info.brotli_version);
  if (info.age >= CURLVERSION_EIGHTH) add("zstd/", info.zstd_version);
  if (info.age >= CURLVERSION_SECOND) add("c-ares/", info.ares);
  if (info.age >= CURLVERSION_THIRD) add("libidn2/", info.libidn);
  if (info.age >= CURLVERSION_FOURTH) add("", info.libssh_version);
  if (info.age >= CURLVERSION_SIXTH) {
    add("nghttp2/", info.nghttp2_version);
    add("", info.quic_version);
  }
  if (info.age >= CURLVERSION_NINTH) add("Hyper/", info.hyper_version);
  if (info.age >= CURLVERSION_TENTH) add("libgsasl/", info.gsasl_version);
  return line;
}

}  // namespace zephlow::companion
