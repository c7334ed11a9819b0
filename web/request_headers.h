#pragma once
// The request header block of the HTTP routine. Pure.
#include <vector>

#include "text/text.h"

namespace quorrin {

// The caller's header text, ended by "\r\n" when it is not (so that no appended line is joined
// to its last line), then the default Accept, Referer (the normalised address) and
// Accept-Language lines, each only where its marker ("Accept: ", "Referer: ",
// "Accept-Language: ", ignoring case) is missing from the block so far; for a POST with a body
// then "Content-Type: application/x-www-form-urlencoded" and the Content-Length line, whatever the
// block already holds.
Text requestHeaderBlock(const Text& extraHeaders, const Text& normalisedUrl, bool isPost,
                        const Text& postData);

// The block cut into its lines, without their line ends and without empty lines. A line whose
// value is empty ("Name:") is kept as a header with an empty value.
TextList requestHeaderLines(const Text& headerBlock);

}  // namespace quorrin
