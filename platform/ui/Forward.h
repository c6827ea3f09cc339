/*
 * Declares the UI classes by name, with shared pointer aliases for three of them, so that headers
 * can mention them without including their definitions.
 */
#pragma once

#include "foundation/Forward.h"

#include <memory>

/* These names suffice for pointers, references and shared_ptr members; calling a method, deriving
   or creating an object needs the class's own header. */
class UIResponder;
class UIView;
class UIViewController;
class UIColor;
class UIImage;
class UIWindow;
class UIWindowScene;
class UIScene;
class UISceneSession;
class UISceneConnectionOptions;
class UICommand;
class UIKeyCommand;
class UIMenu;
class UIApplication;
class UIGestureRecognizer;
class UIHoverGestureRecognizer;
class UIInteraction;
class UINavigationController;
class UINavigationItem;
class UIBarButtonItem;
class UISplitViewController;
class UIStoryboard;
class UIStoryboardSegue;
class UITableView;
class UITableViewCell;
class UITableViewController;
class UICollectionView;
class UICollectionViewCell;
class UICollectionReusableView;
class UILabel;
class UIImageView;
class UITextView;
class UIAlertAction;
class UIAlertController;

using UIViewPtr = std::shared_ptr<UIView>;
using UIViewControllerPtr = std::shared_ptr<UIViewController>;
using UIColorPtr = std::shared_ptr<UIColor>;
