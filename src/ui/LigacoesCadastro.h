#pragma once
// Edits and drop-downs of a record window bound to the columns of its register frame: the frame's
// row shown in them (Mostra) and what the user types or picks handed to the frame (a stored row
// then goes into edit). A blank edit gives a null value, and so does a masked edit holding only its
// mask's literals; a drop-down gives its item's data (a null value shows its blank item, if any).
// A phone edit is typed through the phone mask: a two-digit area code in brackets, an optional
// ninth digit, four digits, a hyphen and four digits; a stored phone is shown in that mask.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;
class TCadastro;

class TLigacoesCadastro : public QObject {
    Q_OBJECT
public:
    explicit TLigacoesCadastro(TCadastro& cadastro, QObject* parent = nullptr);

    void Liga(QLineEdit* e, const QString& campo);
    void Liga(QComboBox* c, const QString& campo);
    // A column only shown, through what it means (a code by its name): the edit is read-only.
    void LigaLeitura(QLineEdit* e, const QString& campo, std::function<QString(const QVariant&)> texto);
    // Liga with the phone mask.
    void LigaTelefone(QLineEdit* e, const QString& campo);
    static const QString& MascaraTelefone();
    // A stored phone as the mask shows it: a landline leaves the optional digit blank.
    static QString TelefoneNaMascara(const QString& sTelefone);
    // The current row into the controls.
    void Mostra();
    // The control bound to that column, null when none.
    QWidget* Controle(const QString& campo) const;
    // After a refused save: the focus on the control of the column the frame refused, if bound.
    void FocaRecusa() const;
    // Run after each value the user gave (the window's buttons follow the state).
    std::function<void()> AposValor;

private:
    struct TLigacao {
        QWidget* controle;
        QString campo;
        std::function<QString(const QVariant&)> texto; // set for a column only shown
    };
    void daControle(QWidget* controle);
    TCadastro& m_cad;
    QList<TLigacao> m_ligacoes;
    bool m_sincronizando = false;
};
