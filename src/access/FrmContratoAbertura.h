#pragma once
// "Contrato": the licence terms of the system and of the card payments (TEF), each on its tab as
// a text to read. The launcher's "Contrato" opens it.
#include <QDialog>

class QPlainTextEdit;
class QTabWidget;
class TDMPrincipal;

class TFrmContratoAbertura : public QDialog {
    Q_OBJECT
public:
    explicit TFrmContratoAbertura(TDMPrincipal& principal, QWidget* parent = nullptr);

    QTabWidget* PgContrato = nullptr;
    QPlainTextEdit* MemoSistema = nullptr;
    QPlainTextEdit* MemoTef = nullptr;

    static QString TextoSistema();
    static QString TextoTef();
};
