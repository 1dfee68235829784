// The cross-promotion operations of the ad manager: the picture download and
// the card.
#include <memory>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/net/image_decode.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/cross_promo_card.h"
#include "game/ads/monetization_manager.h"

namespace game {

void MonetizationManager::DownloadImage() {
    const auto& address = record().CompaignImgUrl;
    if (!address || address->empty()) return;
    startRoutine(DownloadImageProcess());
}

namespace {
struct FetchedPicture {
    engine::net::HttpResult got;
    engine::SpriteRef picture;
    std::string why;  // why it did not decode
};
}  // namespace

// The request and the decoding run on a worker thread; this routine looks
// once a frame and takes the picture on the main loop. The download is
// released with the routine's frame, also when the manager goes first
// (which cancels a request still in flight).
engine::Routine MonetizationManager::DownloadImageProcess() {
    const std::string address = record().CompaignImgUrl.value_or("");
    auto download = std::make_shared<engine::net::BackgroundTask<FetchedPicture>>(
        address, pictureLimits,
        [decoding = pictureDecoding_](engine::net::HttpResult got, engine::net::HttpCancel& cancel) {
            FetchedPicture f;
            f.got = std::move(got);
            // Quitting stops the decode at its next read rather than waiting for it.
            if (f.got.ok) {
                decoding->store(true, std::memory_order_release);
                f.picture = engine::net::decodeImage(f.got.body, "cross_promo", &f.why, {},
                                                     [&cancel] { return cancel.cancelled(); });
                decoding->store(false, std::memory_order_release);
                engine::net::releaseDecoderThread();  // this worker ends here
            }
            f.got.body.clear();
            return f;
        });
    while (!download->done()) co_await engine::NextFrame{};
    const FetchedPicture fetched = download->take();
    if (!fetched.got.ok) {
        engine::log::warning("cross-promotion picture " + address + " not downloaded: " + fetched.got.error);
        co_return;
    }
    // A refused picture leaves the card with the template's own.
    if (!fetched.picture) {
        engine::log::warning("cross-promotion picture " + address + " refused: " + fetched.why);
        co_return;
    }
    TextureForDownloadImage = fetched.picture;
    mySprite = fetched.picture;  // the whole picture, pivot at its centre
}

void MonetizationManager::onApplicationQuit() {
    // The worker lets go at the decoder's next read once the routine ends.
    if (PictureDecoding()) engine::log::detail("cross-promotion picture: its decode is stopped, the game quits");
}

namespace {
// The card's parts; a template without them is a layout fault, named once.
const CrossPromoParts* partsOf(const engine::Ref<engine::Object>& card) {
    if (!card) return nullptr;
    const auto* parts = card->get<CrossPromoParts>();
    if (!parts) engine::log::error("cross-promotion card \"" + card->name() + "\" has no parts wired");
    return parts;
}
}  // namespace

void MonetizationManager::ShowCrossPromo() {
    engine::Object& card = CrossPromoCanvas ? CrossPromoCanvas(world()) : buildCrossPromoCard(world());
    NewCrossPromoCanvas = card;
    const CrossPromoParts* parts = partsOf(NewCrossPromoCanvas);
    if (!parts) return;
    if (parts->Picture) {
        img = parts->Picture->get<engine::Image>();
        // Before the picture has arrived the template's own stays.
        if (img && mySprite) img->overrideSprite = mySprite;
    }
    invoke("ActiveCloseButton", 5.f, [this] { ActiveCloseButton(); });
    if (parts->Close)
        if (auto* b = parts->Close->get<engine::Button>()) b->addListener([this] { CloseCrossPromo(); });
    if (parts->Download)
        if (auto* b = parts->Download->get<engine::Button>()) b->addListener([this] { DownloadButton(); });
    if (parts->Title) parts->Title->text = record().CompaignName.value_or("");
}

void MonetizationManager::ActiveCloseButton() {
    if (!NewCrossPromoCanvas) return;
    if (const CrossPromoParts* parts = NewCrossPromoCanvas->get<CrossPromoParts>(); parts && parts->Close)
        parts->Close->setActive(true);
}

void MonetizationManager::CloseCrossPromo() {
    if (NewCrossPromoCanvas) NewCrossPromoCanvas->destroy();
}

// The card stays open. Only web and store links go to the system opener.
void MonetizationManager::DownloadButton() {
    const std::string link = record().CompaignURL.value_or("");
    if (link.empty()) return;
    if (!isOpenableLink(link)) {
        engine::log::warning("campaign link refused (only http, https and market links open): " + link);
        return;
    }
    if (openLink) openLink(link);
}

}  // namespace game
