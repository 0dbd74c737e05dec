// Addresses built from what Zephlow writes: hosts with and without scheme
// and port, names with blanks, queries, and hosts that are refused.
#include <QtTest>

#include "companion/download/percent_encoding.h"
#include "companion/download/request_address.h"
#include "test_suites.h"

using zephlow::companion::BuildAddress;
using zephlow::companion::FileUri;

// Feeds host, path and remote name to BuildAddress as raw bytes and compares the whole address, or
// checks that the host is refused with a reason. The accepting and refusing cases are tables, each
// filled by a _data slot and run row by row by its partner. FileUri is tested apart because it
// escapes more than BuildAddress does: an apostrophe stays in a web address but becomes %27 in a
// file URI.
class AddressTest : public QObject {
  Q_OBJECT

 private slots:
  void BuildsAddress_data();
  void BuildsAddress();
  void RefusesHost_data();
  void RefusesHost();
  void FileUriEncodesEverythingButPlainBytes();
};

void AddressTest::BuildsAddress_data() {
  QTest::addColumn<QByteArray>("host");
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("remote");
  QTest::addColumn<QByteArray>("url");

  QTest::newRow("bare host means https")
      << QByteArray("www.wunderground.com") << QByteArray("/US/IL/")
      << QByteArray("Chicago.html")
      << QByteArray("https://www.wunderground.com/US/IL/Chicago.html");
  QTest::newRow("scheme and port kept")
      << QByteArray("http://127.0.0.1:8080") << QByteArray("/US/IL/")
      << QByteArray("Chicago.html")
      << QByteArray("http://127.0.0.1:8080/US/IL/Chicago.html");
  // The colon must be read as the start of a port, not as the end of a scheme; https is then added
  // as for a bare host.
  QTest::newRow("port without scheme")
      << QByteArray("127.0.0.1:8443") << QByteArray("/iwin/TX/")
      << QByteArray("zone.html")
      << QByteArray("https://127.0.0.1:8443/iwin/TX/zone.html");
  // The scheme is put in lower case while the host keeps its letters as given.
  QTest::newRow("scheme in capitals")
      << QByteArray("HTTP://Example.COM") << QByteArray("/")
      << QByteArray("MDR.GIF") << QByteArray("http://Example.COM/MDR.GIF");
  QTest::newRow("blanks around the host")
      << QByteArray(" example.com ") << QByteArray("/")
      << QByteArray("a.gif") << QByteArray("https://example.com/a.gif");
  // The host ends in a slash and the path starts with one; they must join as a single slash.
  QTest::newRow("trailing slash on host")
      << QByteArray("http://127.0.0.1:9/") << QByteArray("/US/IL/")
      << QByteArray("Chicago.html")
      << QByteArray("http://127.0.0.1:9/US/IL/Chicago.html");
  // A path on the host is kept in front of the request's own path, so "/mirror/" and "/US/IL/"
  // give "/mirror/US/IL/".
  QTest::newRow("host with a path prefix")
      << QByteArray("http://127.0.0.1:9/mirror/") << QByteArray("/US/IL/")
      << QByteArray("Chicago.html")
      << QByteArray("http://127.0.0.1:9/mirror/US/IL/Chicago.html");
  QTest::newRow("IPv6 literal with port")
      << QByteArray("http://[::1]:8080") << QByteArray("/") << QByteArray("x")
      << QByteArray("http://[::1]:8080/x");
  // A missing slash between host and path is supplied; without it the host would run into "US".
  QTest::newRow("path without leading slash")
      << QByteArray("example.com") << QByteArray("US/IL/")
      << QByteArray("Chicago.html")
      << QByteArray("https://example.com/US/IL/Chicago.html");
  QTest::newRow("empty path")
      << QByteArray("example.com") << QByteArray("") << QByteArray("x.gif")
      << QByteArray("https://example.com/x.gif");
  QTest::newRow("blank inside a city")
      << QByteArray("example.com") << QByteArray("/US/NE/")
      << QByteArray("Broken Bow.html")
      << QByteArray("https://example.com/US/NE/Broken%20Bow.html");
  // Blanks are trimmed around a host but not in a name: the one before ".html" belongs to the
  // page's name and has to arrive as %20.
  QTest::newRow("trailing blank of a city")
      << QByteArray("example.com") << QByteArray("/US/IN/")
      << QByteArray("Bloomington .html")
      << QByteArray("https://example.com/US/IN/Bloomington%20.html");
  QTest::newRow("zip query keeps ? and =")
      << QByteArray("example.com") << QByteArray("/cgi-bin/findweather/")
      << QByteArray("getForecast?query=61701")
      << QByteArray(
             "https://example.com/cgi-bin/findweather/getForecast?query=61701");
  // Path and name are joined as they stand. A slash put between them would change the value of
  // "picture".
  QTest::newRow("query in the path, name after it")
      << QByteArray("example.com")
      << QByteArray("/alberta/cgi-bin/webcam.cgi?picture=")
      << QByteArray("calgary")
      << QByteArray(
             "https://example.com/alberta/cgi-bin/webcam.cgi?picture=calgary");
  QTest::newRow("ampersand and blank in a query")
      << QByteArray("example.com") << QByteArray("/q")
      << QByteArray("?a=A&M&b=two words")
      << QByteArray("https://example.com/q?a=A&M&b=two%20words");
  QTest::newRow("tilde and dots stay")
      << QByteArray("example.com") << QByteArray("/~seahorse/")
      << QByteArray("last.md.jpeg")
      << QByteArray("https://example.com/~seahorse/last.md.jpeg");
  // A bare # would start a fragment, which isn't sent to the server, so the request would ask for
  // "No".
  QTest::newRow("hash is part of the name")
      << QByteArray("example.com") << QByteArray("/") << QByteArray("No#1.gif")
      << QByteArray("https://example.com/No%231.gif");
  // A percent sign followed by two hex digits is taken as an escape already made; escaping it
  // again would give %2520.
  QTest::newRow("existing escape kept")
      << QByteArray("example.com") << QByteArray("/a%20b/")
      << QByteArray("c.gif") << QByteArray("https://example.com/a%20b/c.gif");
  // In "100%.gif" the sign is followed by a dot, so it is no escape and becomes %25 itself.
  QTest::newRow("lone percent escaped")
      << QByteArray("example.com") << QByteArray("/") << QByteArray("100%.gif")
      << QByteArray("https://example.com/100%25.gif");
  // One hex digit isn't enough: "%4" at the end turns into "%254".
  QTest::newRow("percent with one hex digit escaped")
      << QByteArray("example.com") << QByteArray("/") << QByteArray("a%4")
      << QByteArray("https://example.com/a%254");
  QTest::newRow("quotes, angle brackets and backslash escaped")
      << QByteArray("example.com") << QByteArray("/")
      << QByteArray("a\"<b>\\c.gif")
      << QByteArray("https://example.com/a%22%3Cb%3E%5Cc.gif");
  QTest::newRow("apostrophe is allowed as it stands")
      << QByteArray("example.com") << QByteArray("/") << QByteArray("O'ahu.jpg")
      << QByteArray("https://example.com/O'ahu.jpg");
  // The literal is split after \xa9 because a hex escape takes in every hex digit that follows,
  // and the "a" of "al" is one.
  QTest::newRow("UTF-8 bytes escaped")
      << QByteArray("example.com") << QByteArray("/global/")
      << QByteArray("Montr\xc3\xa9" "al.html")
      << QByteArray("https://example.com/global/Montr%C3%A9al.html");
  // Raw line breaks would end the request line early. Tab, CR and LF become %09, %0D and %0A.
  QTest::newRow("control bytes escaped")
      << QByteArray("example.com") << QByteArray("/")
      << QByteArray("a\tb\r\n.gif")
      << QByteArray("https://example.com/a%09b%0D%0A.gif");
}

void AddressTest::BuildsAddress() {
  QFETCH(QByteArray, host);
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, remote);
  QFETCH(QByteArray, url);
  const auto address =
      BuildAddress(host.toStdString(), path.toStdString(), remote.toStdString());
  // Checked before the address, so that a refusal shows its reason instead of an unhelpful
  // comparison of addresses.
  QVERIFY2(address.ok, address.problem.c_str());
  QCOMPARE(QByteArray::fromStdString(address.url), url);
}

// The path and name used with these hosts are harmless, so a refusal can come from the host alone.
void AddressTest::RefusesHost_data() {
  QTest::addColumn<QByteArray>("host");

  QTest::newRow("empty") << QByteArray("");
  QTest::newRow("blanks only") << QByteArray("   ");
  QTest::newRow("scheme only") << QByteArray("http://");
  // Schemes other than http and https are refused outright, not replaced by https.
  QTest::newRow("ftp scheme") << QByteArray("ftp://example.com");
  QTest::newRow("file scheme") << QByteArray("file:///etc/passwd");
  QTest::newRow("user information") << QByteArray("http://user:pw@example.com");
  // One above 65535, the highest port there is; the next row takes the low end.
  QTest::newRow("port out of range") << QByteArray("example.com:65536");
  QTest::newRow("port zero") << QByteArray("example.com:0");
  QTest::newRow("port not a number") << QByteArray("example.com:http");
  QTest::newRow("empty port") << QByteArray("example.com:");
  QTest::newRow("blank inside host") << QByteArray("exa mple.com");
  // Without the closing bracket, the address can't be told from the port after it.
  QTest::newRow("unclosed IPv6") << QByteArray("http://[::1:8080");
  QTest::newRow("query in host") << QByteArray("example.com?x=1");
}

void AddressTest::RefusesHost() {
  QFETCH(QByteArray, host);
  const auto address = BuildAddress(host.toStdString(), "/", "x.gif");
  // When a host is wrongly accepted, the message shows the address that was built from it.
  QVERIFY2(!address.ok, address.url.c_str());
  QVERIFY(!address.problem.empty());
}

// The first name holds the characters that matter: quotes, apostrophe, brackets, plus and percent
// are escaped, while slashes, letters, digits and dots stay. The second shows that a plain path
// only gains the scheme.
void AddressTest::FileUriEncodesEverythingButPlainBytes() {
  QCOMPARE(QByteArray::fromStdString(
               FileUri("/home/u/My \"Pic\" it's (1)+%.jpg")),
           QByteArray("file:///home/u/My%20%22Pic%22%20it%27s%20%281%29%2B%25.jpg"));
  QCOMPARE(QByteArray::fromStdString(FileUri("/tmp/MDR.GIF")),
           QByteArray("file:///tmp/MDR.GIF"));
}

int RunAddressTest(int argc, char** argv) {
  AddressTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "address_test.moc"
