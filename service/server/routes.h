#pragma once
// What the service answers to one whole request, from one catalogue snapshot: the three
// catalogue POSTs and the picture GETs. No sockets here; the connection sends what this decides.
#include <string>
#include <string_view>

#include "service/catalogue/catalogue_snapshot.h"

namespace quorrin::service {

struct RequestFacts {
  std::string_view method;
  std::string_view target;  // as sent, query included
  std::string_view body;
  std::string_view host;   // the Host header, empty when there is none
  std::string_view range;  // the Range header, empty when there is none
};

// Where picture addresses point: publicOrigin when it is set, else the Host of the request when
// validatedHost accepts it (with "https://" in front when the service speaks TLS), else
// listeningOrigin.
struct PictureOrigins {
  std::string publicOrigin;
  std::string listeningOrigin;
  bool tls = false;
};

class Answer {
 public:
  Answer(int status, std::string_view contentType) : status_(status), contentType_(contentType) {}

  int status() const { return status_; }
  std::string_view contentType() const { return contentType_; }
  std::string_view body() const { return owned_ ? std::string_view(ownedBody_) : borrowedBody_; }
  // Bytes that must outlive the answer, such as the snapshot's.
  Answer& borrow(std::string_view body);
  Answer& own(std::string body);

  // Extra header fields; empty when not sent.
  std::string contentRange;
  std::string_view allow;
  bool acceptRanges = false;
  // A HEAD request: the header of the answer, no body.
  bool headerOnly = false;

 private:
  int status_;
  std::string_view contentType_;
  std::string_view borrowedBody_;
  std::string ownedBody_;
  bool owned_ = false;
};

// A plain-text answer for an error, e.g. 404 "no such picture".
Answer errorAnswer(int status, std::string_view message);

// The answer to request; its body may point into snapshot.
Answer answerRequest(const RequestFacts& request, const CatalogueSnapshot& snapshot,
                     const PictureOrigins& origins);

}  // namespace quorrin::service
