#pragma once
// Edits and drop-downs of a record window bound to the columns of its register frame: the frame's
// row shown in them (Mostra) and what the user types or picks handed to the frame (a stored row
// then goes into edit). A blank edit gives a null value; a drop-down gives its item's data.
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
    // The current row into the controls.
    void Mostra();
    // The control bound to that column, null when none.
    QWidget* Controle(const QString& campo) const;
    // Run after each value the user gave (the window's buttons follow the state).
    std::function<void()> AposValor;

private:
    struct TLigacao {
        QWidget* controle;
        QString campo;
    };
    void daControle(QWidget* controle);
    TCadastro& m_cad;
    QList<TLigacao> m_ligacoes;
    bool m_sincronizando = false;
};
