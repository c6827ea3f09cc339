/*
 * Stores the list of actions it is given, moving it along from the factory method to the member.
 */
#include "UISwipeActionsConfiguration.h"

UISwipeActionsConfiguration::UISwipeActionsConfiguration(Actions actions)
    : m_actions(std::move(actions))
{ }

std::shared_ptr<UISwipeActionsConfiguration> UISwipeActionsConfiguration::configurationWithActions(
    Actions actions)
{
    return std::make_shared<UISwipeActionsConfiguration>(std::move(actions));
}
