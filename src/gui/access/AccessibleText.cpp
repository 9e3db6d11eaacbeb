#include "gui/access/AccessibleText.hpp"

#include <gtk/gtk.h>

namespace tarnel::gui {

namespace {

// Null until the window has its widget.
AtkObject* AccessibleOf(wxWindow& window) {
  GtkWidget* widget = window.GetHandle();
  return widget == nullptr ? nullptr : gtk_widget_get_accessible(widget);
}

}  // namespace

// ATK tells a change only when the text differs; the same text is not set again.
void SetAccessibleName(wxWindow& window, const std::string& name) {
  if (AtkObject* accessible = AccessibleOf(window)) {
    const char* now = atk_object_get_name(accessible);
    if (now == nullptr || name != now) {
      atk_object_set_name(accessible, name.c_str());
    }
  }
}

void SetAccessibleText(wxWindow& window, const std::string& text) {
  if (AtkObject* accessible = AccessibleOf(window)) {
    const char* now = atk_object_get_description(accessible);
    if (now == nullptr || text != now) {
      atk_object_set_description(accessible, text.c_str());
    }
  }
}

void SetAccessibleRole(wxWindow& window, ACCESSIBLE_ROLE role) {
  if (AtkObject* accessible = AccessibleOf(window)) {
    atk_object_set_role(accessible,
                        role == ACCESSIBLE_ROLE::STATUS_BAR ? ATK_ROLE_STATUSBAR : ATK_ROLE_LIST);
  }
}

}  // namespace tarnel::gui
