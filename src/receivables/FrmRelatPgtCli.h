#pragma once
// "RELATÓRIO DE PAGAMENTOS DO CLIENTE": one customer's payments of a period, settled, open or
// overdue as the "MOSTRAR PAGAMENTOS" boxes choose, with the totals "Na grade", "Quitado",
// "Em aberto" and "Em atraso"; a payment opens into its invoice and the invoice into its items.
// "Opções" prints the list, writes it as a PDF ("PAGTOSCLI_" and the customer's code), mails
// that PDF or saves the grid as CSV. Only reads. Rules: TRelatPgtCli.
#include "receivables/RelatPgtCli.h"
#include "context/TiposImpressao.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class TDMPrincipal;
class TGrupoPeriodo;

class TFrmRelatPgtCli : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRelatPgtCli(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmRelatPgtCli() override;

    int iCodCli = -1; // the customer shown, -1 for none
    TCentavos dGrade, dQuitado, dAberto, dAtraso;

    TGrupoPeriodo* Periodo = nullptr;
    QToolButton* ImgPesqCli = nullptr;
    QLineEdit* EdtNome = nullptr;
    QLineEdit* EdtCnpj = nullptr;
    QLineEdit* EdtFantasia = nullptr;
    QLineEdit* EdtGrade = nullptr;
    QLineEdit* EdtQuitado = nullptr;
    QLineEdit* EdtAberto = nullptr;
    QLineEdit* EdtAtraso = nullptr;
    QCheckBox* ChkQuitados = nullptr;
    QCheckBox* ChkAberto = nullptr;
    QCheckBox* ChkAtraso = nullptr;
    QPushButton* BtnOpcoes = nullptr;
    QMenu* PopOpcoes = nullptr;
    QTableView* DbGridPgts = nullptr;
    QTableView* DbGridFatura = nullptr;
    QTableView* DbGridItens = nullptr;

    QStandardItemModel* QryPgtsCli() const { return m_pgts; }
    QStandardItemModel* QryFatura() const { return m_fatura; }
    QStandardItemModel* QryItens() const { return m_itens; }

    // The customer shown (its row read again) and the list filtered.
    void DefineCliente(int iCod);
    void ImgPesqCliClick();
    TFiltroPgtCli Filtro() const;
    void Filtra();
    // The invoice of a payment row; false after "Esse PAGAMENTO não possui uma fatura." when
    // its invoice has no items.
    bool ExpandeFatura(int iLinha);
    void ExpandeItens();
    // sArquivo names the PDF instead of asking (tests). True when done.
    bool GeraRelatorio(TtipoRelatorios Formato, const QString& sArquivo = QString());
    bool SalvaCSV(const QString& sArquivo = QString());

protected:
    void showEvent(QShowEvent* e) override;

private:
    void statusClicado(QCheckBox* box);
    void preparaModulo(class TFrmDMImpPagtosCli& imp) const;
    TDMPrincipal& m_p;
    QStandardItemModel* m_pgts = nullptr;
    QStandardItemModel* m_fatura = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QList<TLinhaPgtCli> m_linhas;
    int m_iCodFatura = -1;
    bool m_iniciado = false;
};
