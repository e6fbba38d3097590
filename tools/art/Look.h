// How a person looks: the one description a portrait and a standing figure are both drawn from,
// so a student or a villager has the same face, hair and clothes in each.
#pragma once

#include <string>

#include "Svg.h"

namespace art {

enum class Hat { None, StrawBrim, Conical, Cap, Towel };
enum class Beard { None, Stubble, LongWhite };

struct Look {
    bool girl = false;
    float fw = 60, fh = 70, jaw = 0.4f;  // half width, half height, how square the jaw is (0 round .. 1 square)
    float volume = 0.5f;                 // how high the hair stands over the crown
    C skin, hair, cloth, bg;
    int hairStyle = 0, eyes = 0, brows = 0, mouth = 0, clothes = 0;
    bool scarf = false, blush = false, freckles = false, glasses = false;
    // grown-ups
    bool old = false, receding = false;
    Hat hat = Hat::None;
    Beard beard = Beard::None;
};

// A student's look from the portrait's number.
Look StudentLook(bool girl, int n);
// A villager's look by the villager's style (fisherman, hermit, farmer-old, grandma, girl, manager,
// auntie, young-man, chubby, farmer); false when the style is unknown.
bool VillagerLook(const std::string& style, Look& out);

// The hair that falls behind the shoulders, drawn before the clothes.
void HairBehind(std::string& o, const Look& k, float cx, float cy);
// The head (face, features, the hair over it, a hat), in a portrait's 256-unit frame, centred at (cx, cy).
void Head(std::string& o, const Look& k, float cx, float cy);
// Where the head's centre lies in a portrait.
inline float HeadY(const Look& k) { return 112 + (74 - k.fh) * 0.4f; }

}  // namespace art
