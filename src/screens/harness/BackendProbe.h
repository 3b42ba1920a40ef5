#pragma once

#include <functional>
#include <string>

namespace virelle {

class Network;
class Owner;
struct Deployment;

/// Asks the harness's second backend server whether it is up, and prints what it says. The own
/// backend's keys go with the request only when that server is the own backend.
void sendBackendProbe(const Deployment& deployment, Network& network, const Owner& owner,
                      const std::function<void(const std::string&)>& print);

} // namespace virelle
