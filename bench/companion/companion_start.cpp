// The start that every answer of ZFETCH1.scr pays before its own work: a
// program with the companion's libraries (it links what ZFETCH1.scr links)
// that sets libcurl up and ends. The companion benchmarks' baseline.
#include <curl/curl.h>

int main() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return 1;
  curl_global_cleanup();
  return 0;
}
