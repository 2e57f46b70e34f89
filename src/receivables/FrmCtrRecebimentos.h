#pragma once
// The frame the cheque control (TFrmNovoCtrChq) and the card control (TFrmNovoCtrCard) share: the
// customer box ("CLIENTE", "TODOS" or one customer from TFrmLoccli), the status boxes ("FILTRO":
// "Todos", "Baixados", "Pendentes", "Vencidos"), the period ("PERÍODO" with "Lançado em" or "Bom
// para" and "Sem Período"), the number option, the list grid with its "Baixa" and "Fluxo" boxes
// flipped by one click, the invoice of a row and the invoice's documents, the print menu
// ("Normal" / "Detalhada"), the CSV of the shown columns and rows, the help menu and the stored
// number option and window state. Each window gives its columns, its filter and its actions.
#include "ui/ModeloConsulta.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QVBoxLayout;
class TDMPrincipal;
class TGrupoPeriodo;
struct TFiltroRecebimentos;

// How a column of the list shows its field.
enum class TTipoColunaCtr { Texto, Data, Dinheiro, Percentual, Tarifa, Caixa, Marca, Fatura, Editavel };

struct TColunaCtr {
    const char* campo;
    const char* titulo;
    TTipoColunaCtr tipo = TTipoColunaCtr::Texto;
};

// The list's rows as the grid shows them. A box clicked asks the window (pedeAlteracao); a change
// the window made is shown at once (Mostra) until the list is read again.
class TModeloCtrRecebimentos : public TModeloConsulta {
    Q_OBJECT
public:
    explicit TModeloCtrRecebimentos(QObject* pai = nullptr) : TModeloConsulta(pai) {}
    QList<TColunaCtr> colunas;
    QSet<int> marcados; // CM_COD_PGT of the marked rows
    int iUltimaMarca = -1; // the row last marked or unmarked, where a Shift-click's range starts

    void clear() override;
    QVariant data(const QModelIndex& item, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& item) const override;
    bool setData(const QModelIndex& item, const QVariant& valor, int role) override;
    void Mostra(int iLinha, const QString& sCampo, const QVariant& valor);
    QVariant Valor(int iLinha, const QString& sCampo) const;
    int Codigo(int iLinha) const;
    const TColunaCtr* ColunaDe(int iColuna) const;
    void Reinicia() { m_mostrados.clear(); }

signals:
    void pedeAlteracao(int iLinha, const QString& sCampo, const QVariant& valor);

private:
    QHash<QPair<int, QString>, QVariant> m_mostrados;
};

class TFrmCtrRecebimentos : public QDialog {
    Q_OBJECT
public:
    ~TFrmCtrRecebimentos() override;

    QLineEdit* EdtCliente = nullptr;
    QToolButton* BtnLocCli = nullptr;
    QPushButton* BtnTodosCli = nullptr;
    QCheckBox* chkTodos = nullptr;
    QCheckBox* chkBaixados = nullptr;
    QCheckBox* chkPendentes = nullptr;
    QCheckBox* chkVencidos = nullptr;
    TGrupoPeriodo* Periodo = nullptr;
    QRadioButton* RdbLancado = nullptr;
    QRadioButton* RdbBomPara = nullptr;
    QCheckBox* chkNumeros = nullptr; // "Imprimir número da OS/VENDA ao invés do número da fatura."
    QTableView* DBGrid = nullptr;
    QTableView* DBGridFatura = nullptr;
    QTableView* DBGridItens = nullptr;
    QPushButton* BtnOpcoes = nullptr;
    QMenu* PopOpcoes = nullptr;
    QMenu* PopGrade = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QMenu* PopImprimir = nullptr;
    QPushButton* BtnCSV = nullptr;
    QToolButton* BtnInstrucoes = nullptr;

    int iCodCliSel = 0;
    QString sOrdem; // the sort column's field

    TModeloCtrRecebimentos* Modelo() const { return m_modelo; }
    QStandardItemModel* ModeloFatura() const { return m_fatura; }
    QStandardItemModel* ModeloItens() const { return m_itens; }

    // The list and totals built again from the controls.
    void Filtra();
    // The customer chosen (0 for all).
    void DefineCliente(int iCodCli);
    // A title clicked: its column's sort, or the date's.
    void Ordena(int iColuna);
    // The invoice of a row, and that invoice's documents.
    bool ExpandeFatura(int iLinha);
    void ExpandeItens(int iLinha);
    // The shown columns and rows, for the CSV.
    std::unique_ptr<QStandardItemModel> Exibidos();
    // The current row of the list (-1 without one) and its payment key.
    int LinhaAtual() const;
    int CodigoAtual() const;
    // The status boxes, as the print shows them.
    void MarcasStatus(bool& bTodos, bool& bBaixados, bool& bPendentes, bool& bVencidos) const;
    QString TextoPeriodo() const;

protected:
    TFrmCtrRecebimentos(TDMPrincipal& principal, QWidget* pai, const char* sNome, const QString& sTitulo);
    // Lays out the shared controls around the window's own filter boxes and totals.
    void monta(QWidget* pesquisa, QWidget* totais, const QList<TColunaCtr>& colunas, const QStringList& ordenaveis);
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    // The shared part of the filter.
    void preencheFiltro(TFiltroRecebimentos& f) const;
    // Runs the window's list and totals; false on a refusal already told.
    virtual bool lista() = 0;
    virtual void inicia() = 0;
    // A box or a typed cell of row iLinha asks to change.
    virtual void altera(int iLinha, const QString& sCampo, const QVariant& valor) = 0;
    virtual void imprime(bool bDetalhada) = 0;
    virtual void alteraDados() = 0;
    // The status boxes as Filtra leaves them (TCtrRecebimentos::Normaliza unless the window's
    // boxes differ); true when it changed a box.
    virtual bool normaliza(TFiltroRecebimentos& f);
    void mostraErro(const QString& sTexto);
    // CM_COD_PGT of the rows the grid shows, first to last: what "Todos da grade" reaches, not
    // what the filter fields would select now (an edit not yet applied, a row another station
    // added since the listing).
    QList<int> codigosDaGrade() const;
    // "Banco/Conta": a list read again (recarregaContas) each time it drops, so an account made
    // meanwhile is there; "Todas", then the names `contas` gives, the choice kept while it is
    // still there (gone, "Todas" and the list built again).
    QComboBox* criaContas(QWidget* pai, const char* sNome, std::function<QStringList()> contas);
    void recarregaContas(QComboBox* c, const std::function<QStringList()>& contas);
    // A row's "Baixa" or "Fluxo" clicked, asked of the rules (baixa, fluxo: key and new state,
    // true when the stored flag changed): the list built again after a settlement changed, the
    // box shown after the mark did; a database refusal shown.
    void alteraMarca(int iLinha, const QString& sCampo, const QVariant& valor, const std::function<bool(int, bool)>& baixa,
                     const std::function<bool(int, bool)>& fluxo);
    // "Alterar Dados": the payment-data dialog (TFrmAltDadosPgt, opened by abre) on the current
    // row with the panels given, then the list again; "Nenhum recebimento selecionado." without rows.
    void alteraDadosPgt(const std::function<int(const QString&, const QList<QPair<const char*, QVariant>>&)>& abre,
                        QList<QPair<const char*, QVariant>> paineis);
    // Before a print of the list, which it refreshes: false, the user told why, when the list is
    // empty (sVazia) or when the orders' and sales' numbers are asked of the print without the
    // detail, which has no place for them.
    bool podeImprimir(bool bDetalhada, const QString& sVazia);
    // Set before monta: the topics of "Manual passo-a-passo" and their page (the cheque's or the
    // card's when empty), and whether the number option is kept from one opening to the next.
    QStringList m_topicosAjuda;
    QString m_sPaginaAjuda;
    bool m_bGuardaNumeros = true;

    TDMPrincipal& m_p;
    TModeloCtrRecebimentos* m_modelo = nullptr;

private:
    void statusClicado(QCheckBox* box, bool bMarcado);
    QStandardItemModel* m_fatura = nullptr;
    QStandardItemModel* m_itens = nullptr;
    QList<int> m_faturas;
    QStringList m_ordenaveis;
    bool m_iniciado = false;
    bool m_filtrando = false;
};
