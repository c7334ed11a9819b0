/*
 * Builds the request header text and then cuts it into the per-line list the transfer takes.
 * Defaults are appended only where a search finds no marker; the lines are then cleaned one by
 * one.
 */
#include "web/request_headers.h"

#include "text/numbers.h"

namespace quorrin {

namespace {

const Text kLineEnd = "\r\n";

void appendUnlessMarked(Text& block, const Text& marker, const Text& line) {
  // The marker is searched for anywhere in the block, so a marker inside another line's value also
  // holds back the default, as in "X-Note: Referer: a".
  if (findText(block, marker, 1, true) == -1) block.append(line);
}

}  // namespace

Text requestHeaderBlock(const Text& extraHeaders, const Text& normalisedUrl, bool isPost,
                        const Text& postData) {
  Text block = extraHeaders;
  if (!block.empty() && !textEquals(textRight(block, 2), kLineEnd)) block.append(kLineEnd);
  appendUnlessMarked(
      block, "Accept: ",
      "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
      "application/x-shockwave-flash, application/vnd.ms-excel, application/vnd.ms-powerpoint, "
      "application/msword, */*\r\n");
  appendUnlessMarked(block, "Referer: ", concatText("Referer: ", normalisedUrl, kLineEnd));
  appendUnlessMarked(block, "Accept-Language: ", "Accept-Language: zh-cn\r\n");
  if (isPost && !postData.empty()) {
    block.append("Content-Type: application/x-www-form-urlencoded\r\n");
    block.append(concatText("Content-Length: ", integerToText(textLength(postData)), kLineEnd));
  }
  return block;
}

TextList requestHeaderLines(const Text& headerBlock) {
  TextList lines;
  // Only "\r\n" splits; a lone "\n" stays inside its line.
  for (Text& line : splitText(headerBlock, kLineEnd)) {
    if (line.empty()) continue;
    // A "Name:" with nothing after it would make the transfer library drop its own header of
    // that name instead of sending an empty one; "Name;" sends it empty.
    const auto colon = line.find(':');
    // "X-Empty:" and "X-Empty:  " both become "X-Empty;". A line such as "A: b:" is kept, because
    // the first colon decides and "b:" is a value.
    if (colon != Text::npos && line.find_first_not_of(" \t", colon + 1) == Text::npos) {
      line = concatText(line.substr(0, colon), ";");
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace quorrin
