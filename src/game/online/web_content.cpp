#include "game/online/web_content.h"

#include "game/online/web_page.h"
#include "platform/core/random.h"
#include "platform/net/online_base.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"
#include "platform/runtime/application.h"
#include "platform/scene/type_builder.h"
#include "platform/ui/ui_element.h"

namespace lr::game {

LR_DEFINE_COMPONENT(gettxtformweb)
LR_DEFINE_COMPONENT(getimageformgd)
LR_DEFINE_COMPONENT(internet)
LR_DEFINE_COMPONENT(webopener)

void gettxtformweb::describe(TypeBuilder<gettxtformweb>& t) {
    t.field(LR_FIELD(url))
        .means("Address of the text shown")
        .field(LR_FIELD(text))
        .means("Label that shows the fetched text");
}

void gettxtformweb::Start() { StartCoroutine(start()); }

Routine gettxtformweb::start() {
    WebRequest request = WebRequest::Get(url);
    co_await request.SendWebRequest();
    if (text) text->text = request.text(); // the empty text when the request failed
}

void getimageformgd::describe(TypeBuilder<getimageformgd>& t) {
    t.field(LR_FIELD(name))
        .means("Label with the artist credit")
        .field(LR_FIELD(url))
        .means("Address of picture 1")
        .field(LR_FIELD(url1))
        .means("Address of picture 2")
        .field(LR_FIELD(fanart))
        .means("The picture received last")
        .field(LR_FIELD(image))
        .means("Image element that shows it")
        .field(LR_FIELD(random))
        .means("Which picture is fetched, 1 or 2, drawn anew each time")
        .op("button", &getimageformgd::button);
}

void getimageformgd::Start() { button(); }

void getimageformgd::button() {
    random = Random::range(1, 3);
    StartCoroutine(start());
}

// Picture 2 is tested after picture 1 has arrived, against `random` as it is then: a press that
// re-rolled it to 2 meanwhile makes this routine fetch both. The credit changes as the request
// goes out, before its picture arrives.
Routine getimageformgd::start() {
    if (random == 1) {
        WebRequest request = WebRequest::GetTexture(url);
        if (name) name->text = "By : Bramlow";
        co_await request.SendWebRequest();
        show(request);
    }
    if (random == 2) {
        WebRequest request = WebRequest::GetTexture(url1);
        if (name) name->text = "By : Quillard";
        co_await request.SendWebRequest();
        show(request);
    }
}

// A picture that did not come leaves the one on screen as it was.
void getimageformgd::show(const WebRequest& request) {
    if (!request.texture()) return;
    fanart = request.texture();
    if (image) image->texture = fanart;
}

void internet::describe(TypeBuilder<internet>& t) {
    t.field(LR_FIELD(error)).means("Label for the connection notice");
}

// A game with no online base is offline by choice: there is nothing to check, so nothing to say.
void internet::Start() {
    if (!error) return;
    const bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
    error->text = offline && OnlineBase::isSet() ? "Please check your internet connection" : "";
}

void webopener::describe(TypeBuilder<webopener>& t) {
    t.field(LR_FIELD(uRL)).means("Address opened in the browser").op("Webplayer", &webopener::Webplayer);
}

void webopener::Webplayer() { openWebPage(uRL); }

} // namespace lr::game
