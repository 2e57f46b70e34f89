#pragma once
// The look shared by the borderless prompts (date, date and time, quantity): a titled group
// holding the editors, with the hints "<Enter>" and "<ESC> Cancela" below them.
#include <QDialog>

class QBoxLayout;
class QGroupBox;
class QLabel;
class TDMPrincipal;

class TFrmPrompt : public QDialog {
    Q_OBJECT
public:
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LblEnter = nullptr;
    QLabel* LblEsc = nullptr;

protected:
    TFrmPrompt(TDMPrincipal& principal, const QString& sObjeto, const QString& sTitulo, QWidget* parent);
    QBoxLayout* Campos() const { return m_campos; } // where the prompt puts its editors

    TDMPrincipal& m_p;

private:
    QBoxLayout* m_campos = nullptr;
};
