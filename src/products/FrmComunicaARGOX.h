#pragma once
// "ARGOX": the print run of Argox labels (TImpressaoArgox), opened only by the print options. It
// starts a second after it shows, tells each row as it goes ("Imprimindo Linha 2 de 5"), pauses
// between rows so the printer keeps up, and closes itself half a second after the run ended,
// however it ended; "Parar" (or closing it) stops the run before its next row.
#include "products/ArgoxImpressao.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TDMPrincipal;

class TFrmComunicaARGOX : public QDialog {
    Q_OBJECT
public:
    explicit TFrmComunicaARGOX(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmComunicaARGOX() override;

    bool bPPLA = false;
    bool bPPLB = false;
    int iCodModelo = -1;
    QString sCaminhoImpressora;
    QStringList MemoEtiquetas;
    int iQtdEtiquetas = 0;
    bool bParar = false;
    bool bIniciou = false;
    // The pause before each row, in ms.
    int iEsperaLinha = 300;
    // Whether the last run sent every row.
    bool bConcluiu = false;

    QGroupBox* GrpImprimindo = nullptr;
    QLabel* LblProgresso = nullptr;
    QPushButton* BtnParar = nullptr;

    void ImprimeEtiquetas();

public slots:
    void BtnPararClick() { bParar = true; }
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDMPrincipal& m_p;
    std::unique_ptr<TImpressaoArgox> m_impressao;
    bool m_rodando = false;
    bool m_agendado = false;
};
