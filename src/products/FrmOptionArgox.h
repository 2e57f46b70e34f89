#pragma once
// "OPÇÕES DE IMPRESSÃO ARGOX": the model, the quantity, and the connection every station shares
// (language and path), then "Imprimir", which opens the print run. The opener sets bLote and
// iCodEst (one product) or, in batch mode, MemoAux (the label list, "key;quantity" a line) and
// EdtQtd (the list's total, which cannot be edited then). Rules: TOptionArgox.
#include <QDialog>
#include <QStringList>

#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;
class TOptionArgox;

class TFrmOptionArgox : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bLote MEMBER bLote)
    Q_PROPERTY(int iCodEst MEMBER iCodEst)
    Q_PROPERTY(QStringList MemoAux READ LinhasMemoAux WRITE DefineMemoAux)
    Q_PROPERTY(QString EdtQtd READ TextoQtd WRITE DefineQtd)
public:
    explicit TFrmOptionArgox(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmOptionArgox() override;

    bool bLote = false;
    int iCodEst = -1;

    QComboBox* CmbModelo = nullptr;      // "Selecione o modelo de etiqueta"
    QPushButton* BtnModelos = nullptr;   // "..."
    QLineEdit* EdtQtd = nullptr;         // "Quantidade de etiquetas:"
    QGroupBox* GrpComunicacao = nullptr; // "COMUNICAÇÃO"
    QComboBox* CmbPadrao = nullptr;      // "Padrão"
    QLineEdit* EdtCaminho = nullptr;     // "Caminho/Porta"
    QPushButton* BtnImprimir = nullptr;
    QPlainTextEdit* MemoAux = nullptr;   // hidden: the batch's label list

    QStringList LinhasMemoAux() const;
    void DefineMemoAux(const QStringList& linhas);
    QString TextoQtd() const;
    void DefineQtd(const QString& sQtd);

    TOptionArgox& Logica() { return *m_logica; }

public slots:
    void BtnModelosClick();
    void BtnImprimirClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void preencheModelos();
    bool gravaPendente();
    TDMPrincipal& m_p;
    std::unique_ptr<TOptionArgox> m_logica;
    bool m_mostrando = false;
};
