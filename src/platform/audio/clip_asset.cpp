// `assets: clips:` in scene files: a sound file (OGG, WAV or FLAC), or silence of a given length.
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/scene/asset_kinds.h"
#include "platform/scene/scene_reader.h"

namespace lr {
namespace {

FieldValue readClip(const SceneReader& r, YamlNode n, const std::string& name, const std::string& where) {
    std::shared_ptr<AudioClip> clip;
    if (YamlNode file = n.get("file")) {
        std::filesystem::path path = r.path(file, where + ".file");
        try {
            clip = AudioClip::load(path);
        } catch (const std::exception& e) {
            r.fail(file, "", where + ".file", "a readable OGG, WAV or FLAC file", e.what());
        }
    } else if (YamlNode silent = n.get("silent")) {
        float seconds = r.number(silent, "", where + ".silent");
        if (!(seconds > 0) || !std::isfinite(seconds))
            r.fail(silent, "", where + ".silent", "a length in seconds above 0");
        clip = AudioClip::silent(seconds);
    } else {
        r.fail(n, "", where, "{file: PATH} or {silent: SECONDS}");
    }
    clip->setName(name);
    if (YamlNode effect = n.get("effect")) clip->setEffect(r.boolean(effect, "", where + ".effect"));
    return clip;
}

// A song streams from its file as it plays, so a load decodes none of it; a short clip decodes
// whole, off the frame.
void decodeClip(const FieldValue& v) {
    if (const auto& clip = v.as<std::shared_ptr<AudioClip>>(); clip && !clip->streams()) clip->samples();
}

const bool registered =
    AssetKinds::add({"clips", FieldKind::Clip, "a clip", std::shared_ptr<AudioClip>(), readClip, decodeClip});

} // namespace
} // namespace lr
