#pragma once

// The user of a picture's run: answers every question with OK and presses OK in the split
// dialog as it opens. The first question can be photographed while it is on screen.

#include <functional>
#include <string>
#include <vector>

#include "addin/AddinUserInterface.h"

namespace kanvelion::pictures {

class PictureUser : public AddinUserInterface {
public:
    using Camera = std::function<void(const std::u16string& text, const std::u16string& title)>;

    // Called with the first question, before it is answered.
    void photographFirstQuestion(Camera camera) { camera_ = std::move(camera); }
    const std::vector<std::u16string>& questions() const { return questions_; }

    // An error box means the picture's run went wrong: it throws std::runtime_error.
    MessageAnswer messageBox(const std::u16string& text, const std::u16string& title,
                             MessageButtons buttons, MessageIcon icon) override;
    void showModal(UserForm1& form) override;
    void showModal(UserFormh& form) override;

private:
    Camera camera_;
    std::vector<std::u16string> questions_;
};

}  // namespace kanvelion::pictures
