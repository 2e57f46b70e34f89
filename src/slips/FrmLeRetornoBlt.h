#pragma once
// "Ler arq. *.RET" of the slip control (TFrmNovoCtrBlt opens it by class name with the chosen
// file in sArquivo): the bank's return file settled (TRetornoBoletos) behind the wait window,
// which shows the line reached of the file's lines; then the reading's summary (caption "Aviso")
// or its refusal, and the dialog closes (accepted when the file was settled).
#include <QDialog>

class TDMPrincipal;

class TFrmLeRetornoBlt : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sArquivo MEMBER sArquivo)
public:
    explicit TFrmLeRetornoBlt(TDMPrincipal& principal, QWidget* parent = nullptr);
    QString sArquivo;
    // The reading; true when the file was settled.
    bool Le();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    bool m_bLido = false;
};
