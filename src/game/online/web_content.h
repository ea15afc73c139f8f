#pragma once
// Online content on menu screens: a fetched text, a fan-art picture with its artist's credit,
// the connectivity notice and a button that opens a web page. None of them stores anything.
#include <memory>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"
#include "platform/scene/type_info.h"

namespace lr {
class Text;
class RawImage;
class Texture;
class WebRequest;
} // namespace lr

namespace lr::game {

// Shows the text at `url` in a label.
class gettxtformweb : public Behaviour {
    LR_COMPONENT(gettxtformweb, Behaviour)

  public:
    std::string url;
    Ref<Text> text;

    void Start() override;

  private:
    Routine start();
};

// Shows one of two fan-art pictures, picked at random, with its artist's credit; a button
// picks again.
class getimageformgd : public Behaviour {
    LR_COMPONENT(getimageformgd, Behaviour)

  public:
    Ref<Text> name;
    std::string url;
    std::string url1;
    std::shared_ptr<Texture> fanart;
    Ref<RawImage> image;
    int random = 0;

    void Start() override;
    void button();

  private:
    Routine start();
    void show(const WebRequest& request);
};

// The connectivity notice, set once when the scene starts.
class internet : public Behaviour {
    LR_COMPONENT(internet, Behaviour)

  public:
    Ref<Text> error;

    void Start() override;
};

// Opens `uRL` in the system browser from a button.
class webopener : public Behaviour {
    LR_COMPONENT(webopener, Behaviour)

  public:
    std::string uRL;

    void Webplayer();
};

} // namespace lr::game
