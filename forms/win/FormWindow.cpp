#include "forms/win/FormWindow.h"

#include "forms/UserForm1.h"
#include "forms/UserFormh.h"
#include "forms/win/FormDialog.h"

using kanvelion::FormControl;
using kanvelion::win::FormDialog;

void showFormModal(kanvelion::UserForm1& form, HWND owner) {
    FormDialog::Events events;
    events.loaded = [&form](FormDialog& dialog) {
        dialog.setText(u"TextBox1", form.TextBox1);
        dialog.setChecked(u"OptionButton1", form.OptionButton1);
        dialog.setChecked(u"OptionButton2", form.OptionButton2);
    };
    // The handler sees what the user typed and chose; the split runs with the dialog still
    // open, so its questions appear above it.
    events.clicked = [&form](FormDialog& dialog, const FormControl& button) {
        form.TextBox1 = dialog.text(u"TextBox1");
        form.OptionButton1 = dialog.checked(u"OptionButton1");
        form.OptionButton2 = dialog.checked(u"OptionButton2");
        if (button.name == u"CommandButton1") form.CommandButton1_Click();
        if (button.name == u"CommandButton2") form.CommandButton2_Click();
        return form.unloaded();
    };
    FormDialog(kanvelion::UserForm1::layout(), std::move(events)).showModal(owner);
}

void showFormModal(kanvelion::UserFormh&, HWND owner) {
    FormDialog(kanvelion::UserFormh::layout(), {}).showModal(owner);
}
