#pragma once
// "IMPRESSÃO DE ETIQUETAS": one product's labels on a sheet model. The opener sets iCodEst. The
// sheet's positions are cells of "ESQUEMA DE IMPRESSÃO" (yellow "OK": printed, white "X": not),
// a click toggles one; "Imprimir" shows the page's preview, from which it is printed or saved as
// PDF. Rules: TEtiquetas.
#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TDMPrincipal;
class TEtiquetas;
class TFrmImpEtq;

class TFrmEtiquetas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodEst READ CodEst WRITE DefineCodEst)
public:
    explicit TFrmEtiquetas(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmEtiquetas() override;

    int CodEst() const;
    void DefineCodEst(int iCodEst);
    TEtiquetas& Logica() { return *m_logica; }

    QLineEdit *EdtDescricao = nullptr, *EdtCodLoja = nullptr, *EdtCodFab = nullptr, *EdtCodBarras = nullptr,
              *EdtUnidade = nullptr, *EdtFabricante = nullptr;
    QComboBox* CmbModelo = nullptr;      // "Selecione o modelo de etiqueta"
    QPushButton* BtnModelos = nullptr;   // "Cadastro de  &Modelos"
    QRadioButton* RdbMarcar = nullptr;   // "Marcar todas"
    QRadioButton* RdbDesmarcar = nullptr; // "Desmarcar todas"
    QPushButton* BtnImprimir = nullptr;
    QGroupBox* GrpEsquema = nullptr;     // "ESQUEMA DE IMPRESSÃO"
    QWidget* PnlGrade = nullptr;         // the cells, made again for each model
    QList<QPushButton*> Celulas;

    // The preview of a laid-out page; the window's own is the print preview dialog. Tests put a
    // PDF writer here.
    std::function<void(const TFrmImpEtq& pagina)> Visualiza;

public slots:
    void CmbModeloChange();
    void BtnModelosClick();
    void BtnImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leModelos();
    void montaGrade();
    void pintaCelulas();
    void previa(const TFrmImpEtq& pagina);
    TDMPrincipal& m_p;
    std::unique_ptr<TEtiquetas> m_logica;
};
