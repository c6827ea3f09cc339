#pragma once

#include "Forward.h"

#include <QHash>

#include <functional>

// The decoder a storyboard hands to the initializer of one scene's controller.
class NSCoder {
public:
    NSCoder(UIStoryboard* storyboard, NSString sceneIdentifier)
        : m_storyboard(storyboard)
        , m_sceneIdentifier(std::move(sceneIdentifier))
    { }

    UIStoryboard* storyboard() const { return m_storyboard; }
    const NSString& sceneIdentifier() const { return m_sceneIdentifier; }
    // Builds the scene's controller; none when the storyboard has no such scene.
    UIViewControllerPtr decodeViewController() const;

private:
    UIStoryboard* m_storyboard;
    NSString m_sceneIdentifier;
};

enum class UIStoryboardSegueKind { ShowDetail, Show, Present };

// A segue the storyboard declares on a source controller.
struct UIStoryboardSegueTemplate {
    using CreationAction = std::function<UIViewControllerPtr(UIViewController& source,
        NSCoder& coder, const NSObjectPtr& sender, const NSString& identifier)>;

    NSString identifier;
    NSString destinationScene;
    UIStoryboardSegueKind kind = UIStoryboardSegueKind::ShowDetail;
    // Makes the destination from the decoder; the destination is the decoded scene when unset.
    CreationAction creationAction;
};

// A named set of scenes, each built by code registered under the storyboard's name.
class UIStoryboard {
public:
    using SceneFactory = std::function<UIViewControllerPtr(UIStoryboard& storyboard)>;

    struct Definition {
        NSString initialScene;
        QHash<NSString, SceneFactory> scenes;
    };

    static void registerStoryboard(const NSString& name, Definition definition);
    // None when no storyboard of that name is registered.
    static std::shared_ptr<UIStoryboard> storyboardWithName(const NSString& name);

    const NSString& name() const { return m_name; }
    UIViewControllerPtr instantiateInitialViewController();
    UIViewControllerPtr instantiateViewControllerWithIdentifier(const NSString& identifier);

    UIStoryboard(NSString name, Definition definition)
        : m_name(std::move(name))
        , m_definition(std::move(definition))
    { }

private:
    NSString m_name;
    Definition m_definition;
};
