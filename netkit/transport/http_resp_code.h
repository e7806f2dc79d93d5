#pragma once
#include <cstdint>

namespace netkit {

// The result codes of game-server replies. The two negative families overlap in value: the
// transport makes only the second (a failed request's state number negated, Initial giving -3).
class HttpRespCode {
 public:
  static constexpr std::int32_t InProgress = -1;
  static constexpr std::int32_t ConnectionError = -2;
  static constexpr std::int32_t ProtocolError = -3;
  static constexpr std::int32_t DataProcessingError = -4;
  static constexpr std::int32_t Queued = -1;
  static constexpr std::int32_t Processing = -2;
  static constexpr std::int32_t Initial = -3;
  static constexpr std::int32_t Error = -4;
  static constexpr std::int32_t Aborted = -5;
  static constexpr std::int32_t ConnectionTimedOut = -6;
  static constexpr std::int32_t TimedOut = -7;
  static constexpr std::int32_t Succ = 0;
  static constexpr std::int32_t ServerError = 1000;
  static constexpr std::int32_t SignError = 1099;
  static constexpr std::int32_t BonusNotEnough = 1102;
  static constexpr std::int32_t GemNotEnough = 1103;
  static constexpr std::int32_t ReLogin = 1100;
  static constexpr std::int32_t ReInvoteCode = 1113;
  static constexpr std::int32_t ErrorInvoteCode = 1114;
  static constexpr std::int32_t LimitInvoteTimes = 1142;
  static constexpr std::int32_t SelfInvoteCode = 1143;
  static constexpr std::int32_t BothInvoteCode = 1144;
  static constexpr std::int32_t WithdrawCannotBeCancelled = 1119;
  static constexpr std::int32_t Withdrawaling = 1126;
  static constexpr std::int32_t WillStopServer = 1128;
  static constexpr std::int32_t ServerStopped = 1129;
  static constexpr std::int32_t Black = 1200;
  static constexpr std::int32_t Frozen = 1203;
  static constexpr std::int32_t NoAccount = 1204;
  static constexpr std::int32_t LimitLogin = 1130;
  static constexpr std::int32_t RepeatWithdrawal = 1138;
  static constexpr std::int32_t ActivityEnd = 1140;
  static constexpr std::int32_t ProgressionRecharge_ActivityEnd = 1145;
  static constexpr std::int32_t CommonErrorCode = 20001;
  // Codes made by the client itself.
  static constexpr std::int32_t SerializeFail = 100000;    // no parser, or the text does not fit
  static constexpr std::int32_t UnZipFail = 100001;        // empty reply text, or failed unpacking
  static constexpr std::int32_t HttpClientError = 100002;  // the HTTP status reports an error
  static constexpr std::int32_t SerializeFailEx = 100003;  // the parser gave no record

  HttpRespCode() = default;

  // True for the two activity-end codes, 1140 and 1145.
  static constexpr bool IsActivityEndCode(std::int32_t code) {
    return code == ActivityEnd || code == ProgressionRecharge_ActivityEnd;
  }
};

}  // namespace netkit
