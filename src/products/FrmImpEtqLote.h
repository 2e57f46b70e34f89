#pragma once
// "IMPRESSÃO DE ETIQUETAS EM LOTE": this station's batch of labels, how many each product gets
// and which are printed, on label sheets (no preview; the printer asked once, when the batch
// takes more than one sheet) or on the Argox printer. The entries list opens it with
// iCodEntrada, whose items fill the batch; closing empties it. Rules: TLoteEtiquetas.
#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QPrinter;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TFrmImpEtq;
class TLoteEtiquetas;

class TFrmImpEtqLote : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEntrada MEMBER iCodEntrada)
public:
    explicit TFrmImpEtqLote(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmImpEtqLote() override;

    int iCodEntrada = -1;
    TLoteEtiquetas& Logica() { return *m_logica; }

    QTableWidget* DbgridProd = nullptr;
    QPushButton *BtnQtdEstoque = nullptr, *BtnQtdUltima = nullptr, *BtnDefinir = nullptr, *BtnMarcar = nullptr,
                *BtnDesmarcar = nullptr, *BtnModelos = nullptr, *BtnImprimir = nullptr, *BtnImprimirArgox = nullptr;
    QComboBox* CmbModelo = nullptr; // "Modelo:"

    // Prints the sheets; the window's own asks the printer once for a batch of several sheets
    // (cancelled: nothing printed) and prints on the report's printer otherwise. Tests put a PDF
    // writer here.
    std::function<void(const TFrmImpEtq& folhas)> Imprime;
    // The printer dialog a batch of several sheets asks first: true when a printer was chosen.
    // Tests answer here instead of the dialog.
    std::function<bool(QPrinter& impressora)> EscolheImpressora;

public slots:
    void BtnQtdEstoqueClick();
    void BtnQtdUltimaClick();
    void BtnDefinirClick();
    void BtnMarcarClick();
    void BtnDesmarcarClick();
    void BtnModelosClick();
    void BtnImprimirClick();
    void BtnImprimirArgoxClick();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leModelos();
    void leLinhas();
    void imprimeFolhas(const TFrmImpEtq& folhas);
    bool tenta(const std::function<void()>& acao);
    TDMPrincipal& m_p;
    std::unique_ptr<TLoteEtiquetas> m_logica;
    bool m_bCarregada = false;
    bool m_bLendo = false;
};
