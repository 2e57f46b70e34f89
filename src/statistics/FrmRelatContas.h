#pragma once
// "RELATÓRIO DE ENTRADAS & SAÍDAS": the finance entries under the period, kind, category,
// description, payment means, counterpart, account, situation, value and document filters, their
// total, the order of a clicked title, the entry opened by a double click, and the print, PDF and
// CSV. TRelatContas does the work.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class TDMPrincipal;
class TGrupoPeriodo;
class TRelatContas;

class TFrmRelatContas : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatContas(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmRelatContas() override;
    TRelatContas& Logica() { return *m_rel; }

    TGrupoPeriodo* Periodo = nullptr;
    QDateEdit *Datapickini = nullptr, *Datapickfim = nullptr;
    QCheckBox *chkignora = nullptr, *chkIncDet = nullptr;
    QComboBox *dbCmbTipo = nullptr, *cmbCategoria = nullptr, *cmbDescricao = nullptr, *cmbMeioPgt = nullptr, *CmbOrigdest = nullptr,
              *cmbBanco = nullptr, *cmbSituacao = nullptr;
    QLabel* lblOrigDest = nullptr; // the counterpart picked, "TODOS" for none
    QPushButton *BtnSelOrigDest = nullptr, *BtnTodosOrigDest = nullptr;
    QLineEdit *EdtValorMinimo = nullptr, *EdtValorMaximo = nullptr, *edtNumCta = nullptr;
    QPushButton *BtnFiltrar = nullptr, *BtnLimpar = nullptr, *BtnImprimir = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblEntradas = nullptr;
    QLabel* lblSaidas = nullptr;
    QLabel* lblSaldo = nullptr;
    QTableWidget* DbGridContas = nullptr;
    QMenu* PopImprimir = nullptr;

public slots:
    void Filtra();
    void AbreLinha();
    void SelecionaOrigDest();
    void ImprimirClick();
    void PdfClick(const QString& sCaminho = QString());

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leFiltros();
    void mostra();
    void carregaCategorias();
    TDMPrincipal& m_p;
    std::unique_ptr<TRelatContas> m_rel;
    bool m_bCarregando = false;
};
