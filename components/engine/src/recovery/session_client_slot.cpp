// Where a session keeps its recovery client.
#include <engine/recovery_client.h>

#include <utility>

#include <engine/session.h>

namespace inkwright::engine {

RecoveryClient* session_recovery_client(Session& session) { return session.recovery.get(); }

const RecoveryClient* session_recovery_client(const Session& session) { return session.recovery.get(); }

std::shared_ptr<RecoveryClient> take_recovery_client(Session& session) { return std::move(session.recovery); }

void put_recovery_client(Session& session, std::shared_ptr<RecoveryClient> client) {
  session.recovery = std::move(client);
}

}  // namespace inkwright::engine
