#pragma once

#include <functional>
#include <string>
#include <vector>

namespace sip {

enum class Reachability { NotReachable, ViaCarrierData, ViaLocalNetwork };

// What the game asks of the device: is the internet there, what is our package
// identifier, open a link, quit.
class AppServices {
public:
    Reachability reachability() const { return reachability_; }
    bool internetReachable() const { return reachability_ != Reachability::NotReachable; }
    void setReachability(Reachability r) { reachability_ = r; }

    const std::string& packageIdentifier() const { return packageIdentifier_; }
    void setPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }

    // Every link is recorded; on the desktop it is also handed to the link opener.
    void openLink(const std::string& url);
    const std::vector<std::string>& openedLinks() const { return openedLinks_; }
    void setLinkOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    Reachability reachability_ = Reachability::ViaLocalNetwork;
    std::string packageIdentifier_ = "com.sipshop.game";
    std::vector<std::string> openedLinks_;
    std::function<void(const std::string&)> opener_;
    bool quitRequested_ = false;
};

}  // namespace sip
