#include "gui/access/AccessibleText.hpp"

#include <gtk/gtk.h>

#include <vector>

namespace tarnel::gui {

namespace {

// The window's widget and, for a window that scrolls, the widget inside it that takes the
// keyboard focus: both are told, as a screen reader may meet either. None until the window
// has its widget.
std::vector<AtkObject*> AccessiblesOf(wxWindow& window) {
  std::vector<AtkObject*> accessibles;
  GtkWidget* widget = window.GetHandle();
  if (widget == nullptr) {
    return accessibles;
  }
  accessibles.push_back(gtk_widget_get_accessible(widget));
  if (GTK_IS_SCROLLED_WINDOW(widget)) {
    if (GtkWidget* inside = gtk_bin_get_child(GTK_BIN(widget))) {
      accessibles.push_back(gtk_widget_get_accessible(inside));
    }
  }
  return accessibles;
}

}  // namespace

// ATK tells a change only when the text differs; the same text is not set again.
void SetAccessibleName(wxWindow& window, const std::string& name) {
  for (AtkObject* accessible : AccessiblesOf(window)) {
    const char* now = atk_object_get_name(accessible);
    if (now == nullptr || name != now) {
      atk_object_set_name(accessible, name.c_str());
    }
  }
}

void SetAccessibleText(wxWindow& window, const std::string& text) {
  for (AtkObject* accessible : AccessiblesOf(window)) {
    const char* now = atk_object_get_description(accessible);
    if (now == nullptr || text != now) {
      atk_object_set_description(accessible, text.c_str());
    }
  }
}

void SetAccessibleRole(wxWindow& window, ACCESSIBLE_ROLE role) {
  for (AtkObject* accessible : AccessiblesOf(window)) {
    atk_object_set_role(accessible,
                        role == ACCESSIBLE_ROLE::STATUS_BAR ? ATK_ROLE_STATUSBAR : ATK_ROLE_LIST);
  }
}

}  // namespace tarnel::gui
