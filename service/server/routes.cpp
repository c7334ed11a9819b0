/*
 * Turns one parsed request into an Answer: the path chooses one of the three form routes, each
 * reading one ID field and answering from the snapshot, or the picture route, which serves stored
 * bytes whole or as a byte range; snapshot bytes are borrowed, built texts owned.
 */
#include "service/server/routes.h"

#include <charconv>
#include <cstdint>

#include "service/server/byte_range.h"
#include "service/server/form_reader.h"
#include "service/server/host_address.h"

namespace quorrin::service {

namespace {

constexpr std::string_view kAnswerType = "text/html; charset=utf-8";
constexpr std::string_view kPicturePrefix = "/pictures/";

enum class Form { series, models, detail };

struct FormRoute {
  std::string_view path;
  std::string_view field;
  Form form;
};

constexpr FormRoute kFormRoutes[] = {
    {"/loan/index/getChexiInfos", "pinpaiId", Form::series},
    {"/loan/index/getChexingInfos", "chexiId", Form::models},
    {"/loan/index/getChexingDetailInfo", "chexingId", Form::detail},
};

std::string_view pathOf(std::string_view target) { return target.substr(0, target.find('?')); }

std::string_view pictureOrigin(const RequestFacts& request, const PictureOrigins& origins,
                               std::string& scratch) {
  if (!origins.publicOrigin.empty()) return origins.publicOrigin;
  const std::string host = validatedHost(request.host);
  if (host.empty()) return origins.listeningOrigin;
  // The result views scratch, so the caller's string must outlive its use; formAnswer keeps it
  // alive across the detailAnswer call.
  scratch = std::string(originScheme(origins.tls)) + host;
  return scratch;
}

Answer formAnswer(const FormRoute& route, const RequestFacts& request, const CatalogueSnapshot& snapshot,
                  const PictureOrigins& origins) {
  const FormId form = readFormId(request.body, route.field);
  // A missing field, a non-number value and an empty body all end here with 400.
  if (form.status == FormIdStatus::malformed)
    return errorAnswer(400, "expected the form field " + std::string(route.field) + "=<decimal ID>");
  Answer answer(200, kAnswerType);
  switch (route.form) {
    case Form::series:
      // The series and models bodies are borrowed, so they must outlive the answer, as
      // Answer::borrow requires.
      return answer.borrow(snapshot.seriesAnswer(form.id));
    case Form::models:
      return answer.borrow(snapshot.modelsAnswer(form.id));
    case Form::detail:
      break;
  }
  const DetailAnswerParts* detail = snapshot.detailAnswer(form.id);
  // An unknown model ID gets the fixed no-model text with status 200, not an error status.
  if (!detail) return answer.borrow(kNoModelAnswer);
  std::string origin;
  return answer.own(detailAnswer(*detail, pictureOrigin(request, origins, origin)));
}

// The model ID and file type of "/pictures/ID.TYPE", ID of 1 to 18 digits.
bool readPicturePath(std::string_view path, std::int64_t& id, std::string_view& fileType) {
  if (!path.starts_with(kPicturePrefix)) return false;
  path.remove_prefix(kPicturePrefix.size());
  const std::size_t dot = path.find('.');
  const std::string_view digits = path.substr(0, dot);
  // Eighteen digits stay below the int64 maximum, which has nineteen, so the from_chars below
  // cannot overflow and its result needs no check.
  if (dot == std::string_view::npos || digits.empty() || digits.size() > 18) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), id);
  fileType = path.substr(dot + 1);
  // For "/pictures/42.png" id is 42 and fileType "png"; "/pictures/42.png.png" gives fileType
  // "png.png" and is refused.
  return fileType == "jpg" || fileType == "png" || fileType == "gif";
}

Answer pictureAnswer(std::int64_t id, std::string_view fileType, const RequestFacts& request,
                     const CatalogueSnapshot& snapshot) {
  const StoredPicture* picture = snapshot.picture(id);
  // The extension must match the stored picture's type, so a PNG asked for as .jpg is 404.
  if (!picture || picture->fileType != fileType) return errorAnswer(404, "no such picture");
  const std::string_view bytes = picture->bytes;
  const ByteRange range = requestedRange(request.range, bytes.size());
  const std::string length = std::to_string(bytes.size());
  if (range.kind == ByteRange::Kind::unsatisfiable) {
    Answer answer = errorAnswer(416, "the range lies beyond the picture");
    answer.contentRange = "bytes */" + length;
    return answer;
  }
  Answer answer(range.kind == ByteRange::Kind::part ? 206 : 200, picture->contentType);
  answer.acceptRanges = true;
  if (range.kind == ByteRange::Kind::whole) return answer.borrow(bytes);
  answer.contentRange =
      "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" + length;
  // first and last are inclusive: first 0 and last 99 send 100 bytes with "bytes 0-99/N".
  return answer.borrow(bytes.substr(range.first, range.last - range.first + 1));
}

}  // namespace

Answer& Answer::borrow(std::string_view body) {
  borrowedBody_ = body;
  // Only this flag decides which body body() returns; the other body is kept but ignored.
  owned_ = false;
  return *this;
}

Answer& Answer::own(std::string body) {
  ownedBody_ = std::move(body);
  owned_ = true;
  return *this;
}

Answer errorAnswer(int status, std::string_view message) {
  Answer answer(status, "text/plain; charset=utf-8");
  return answer.own(std::string(message) + "\n");
}

Answer answerRequest(const RequestFacts& request, const CatalogueSnapshot& snapshot,
                     const PictureOrigins& origins) {
  const std::string_view path = pathOf(request.target);
  // A form path is recognised before the method is checked, so a GET there gets 405 with Allow:
  // POST rather than 404.
  for (const FormRoute& route : kFormRoutes) {
    if (path != route.path) continue;
    if (request.method == "POST") return formAnswer(route, request, snapshot, origins);
    Answer refused = errorAnswer(405, "only POST is answered here");
    refused.allow = "POST";
    return refused;
  }
  std::int64_t id = 0;
  std::string_view fileType;
  // Any other path is 404 whatever the method; the method is checked only for picture paths.
  if (!readPicturePath(path, id, fileType)) return errorAnswer(404, "no such address");
  if (request.method != "GET" && request.method != "HEAD") {
    Answer refused = errorAnswer(405, "only GET and HEAD are answered here");
    refused.allow = "GET, HEAD";
    return refused;
  }
  Answer answer = pictureAnswer(id, fileType, request, snapshot);
  answer.headerOnly = request.method == "HEAD";
  return answer;
}

}  // namespace quorrin::service
