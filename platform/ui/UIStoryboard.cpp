/*
 * Keeps a process-wide table of storyboards by name and builds view controllers from the scene
 * factories they hold. A lookup by name yields a storyboard, whose initial or named scene is then
 * run through its factory; a decoder takes the same path for its own scene. Each controller built
 * this way is told which storyboard made it.
 */
#include "UIStoryboard.h"

#include "UIViewController.h"

namespace {

QHash<NSString, std::shared_ptr<UIStoryboard>>& storyboards()
{
    // Constructed on the first call, so registrations made during static initialisation find it
    // ready.
    static QHash<NSString, std::shared_ptr<UIStoryboard>> registry;
    return registry;
}

} // namespace

UIViewControllerPtr NSCoder::decodeViewController() const
{
    return m_storyboard ? m_storyboard->instantiateViewControllerWithIdentifier(m_sceneIdentifier)
                        : nullptr;
}

void UIStoryboard::registerStoryboard(const NSString& name, Definition definition)
{
    // Controllers remember the storyboard they came from, so a storyboard registered again
    // keeps its object and takes the new scenes.
    if (const auto& existing = storyboards().value(name)) {
        existing->m_definition = std::move(definition);
        return;
    }
    storyboards().insert(name, std::make_shared<UIStoryboard>(name, std::move(definition)));
}

std::shared_ptr<UIStoryboard> UIStoryboard::storyboardWithName(const NSString& name)
{
    return storyboards().value(name);
}

UIViewControllerPtr UIStoryboard::instantiateInitialViewController()
{
    return instantiateViewControllerWithIdentifier(m_definition.initialScene);
}

UIViewControllerPtr UIStoryboard::instantiateViewControllerWithIdentifier(
    const NSString& identifier)
{
    const auto factory = m_definition.scenes.value(identifier);
    // An unknown identifier yields an empty function, which would throw if called.
    if (!factory)
        return nullptr;
    UIViewControllerPtr controller = factory(*this);
    if (controller)
        controller->setStoryboard(this);
    return controller;
}
