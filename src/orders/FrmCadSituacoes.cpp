/*
 * Keeps the situation labels of TAB_SITUACAO in a grid: column 0 is the text, and columns 1 to 4
 * tick the kinds of document that offer it. Carrega fills the grid; a cell the user changes
 * reaches grava, which checks it and updates that one column in the table. m_carregando tells
 * filling from editing, since both raise cellChanged. Labels in use are protected through
 * situacaoUsada, and a chosen label leaves through m_p.iCodSituacao, set before the dialog
 * accepts.
 */
#include "orders/FrmCadSituacoes.h"

#include "database/ErroBanco.h"
#include "database/Sql.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadSituacoes);

namespace {
// The kinds a label is offered for, by column of the grid after the label.
struct TTipoSit {
    // The field of TAB_SITUACAO that holds "S" or "N" for this kind.
    const char* coluna;
    // The value of sTipo that stands for this kind.
    const char* tipo;
    const char* titulo;
    // Told when a label is chosen whose tick for this kind is missing.
    const char* recusa;
};
// The order is a contract: entry k is grid column k + 1 and field k + 2 of the SELECT in Carrega.
// The loops and tests below also count on exactly four entries.
const TTipoSit kTiposSit[] = {
    {"CM_OS", "OS", "OS", "Para selecionar essa situação, marque o tipo OS na grade."},
    {"CM_VND", "VENDA", "Venda", "Para selecionar essa situação, marque o tipo VENDA na grade."},
    {"CM_ORC_VND", "ORC_VENDA", "Orç. Venda", "Para selecionar essa situação, marque o tipo ORÇ. VENDA na grade."},
    {"CM_ORC_SV", "ORC_SV", "Orc. Sv.", "Para selecionar essa situação, marque o tipo ORÇ. SV. na grade."},
};

// A label some sale, quote, order or budget carries (the history does not count).
bool situacaoUsada(TDMPrincipal& p, const QVariant& cod)
{
    // RDB$DATABASE holds a single row, so the query returns exactly one 1 or 0. The code is bound
    // twice, once for each table searched.
    return Sql::Primeiro(p.DBAUTO(), QStringLiteral("SELECT IIF(EXISTS (SELECT 1 FROM TAB_VND_BAL WHERE CM_COD_SITUACAO = ?) OR "
                                                    "EXISTS (SELECT 1 FROM TAB_CAD_OS WHERE CM_COD_SITUACAO = ?), 1, 0) FROM RDB$DATABASE"),
                         {cod, cod})
               .toInt() == 1;
}
} // namespace

TFrmCadSituacoes::TFrmCadSituacoes(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmCadSituacoes"));
    setWindowTitle(s("CADASTRO DE SITUAÇÕES"));
    auto* lay = new QVBoxLayout(this);
    GrdSituacoes = cria<QTableWidget>(this, "GrdSituacoes");
    QStringList titulos{s("Situação")};
    for (const TTipoSit& t : kTiposSit)
        titulos << s(t.titulo);
    GrdSituacoes->setColumnCount(titulos.size());
    GrdSituacoes->setHorizontalHeaderLabels(titulos);
    GrdSituacoes->setColumnWidth(0, 260);
    GrdSituacoes->verticalHeader()->setVisible(false);
    GrdSituacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdSituacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    lay->addWidget(GrdSituacoes, 1);
    auto* botoes = new QHBoxLayout;
    EdtNova = cria<QLineEdit>(this, "EdtNova");
    EdtNova->setMaxLength(50);
    EdtNova->setPlaceholderText(s("Nova situação"));
    botoes->addWidget(EdtNova, 1);
    BtnIncluir = cria<QPushButton>(this, "BtnIncluir");
    BtnIncluir->setText(s("&Incluir"));
    BtnExcluir = cria<QPushButton>(this, "BtnExcluir");
    BtnExcluir->setText(s("&Excluir"));
    BtnSelecionar = cria<QPushButton>(this, "BtnSelecionar");
    BtnSelecionar->setText(s("&Selecionar"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("&Fechar"));
    for (QPushButton* b : {BtnIncluir, BtnExcluir, BtnSelecionar, BtnFechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    lay->addLayout(botoes);
    // The box is cleared after a successful insert; a refused text stays there to be corrected.
    connect(BtnIncluir, &QPushButton::clicked, this, [this] {
        if (Inclui(EdtNova->text()))
            EdtNova->clear();
    });
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadSituacoes::BtnExcluirClick);
    connect(BtnSelecionar, &QPushButton::clicked, this, &TFrmCadSituacoes::BtnSelecionarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // cellChanged is raised by code as well as by the user, so whatever sets a cell must hold
    // m_carregando or it would be written to the table.
    connect(GrdSituacoes, &QTableWidget::cellChanged, this, &TFrmCadSituacoes::grava);
    resize(640, 420);
}

void TFrmCadSituacoes::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TFrmCadSituacoes::Carrega()
{
    m_carregando = true;
    GrdSituacoes->setRowCount(0);
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(), QStringLiteral("SELECT CM_COD_SITUACAO, CM_SITUACAO, CM_OS, CM_VND, CM_ORC_VND, CM_ORC_SV "
                                                             "FROM TAB_SITUACAO ORDER BY CM_SITUACAO"));
    while (q.next()) {
        const int l = GrdSituacoes->rowCount();
        GrdSituacoes->insertRow(l);
        auto* rotulo = new QTableWidgetItem(q.value(1).toString().trimmed());
        // The label's code rides on the text cell; grava, BtnExcluirClick and BtnSelecionarClick
        // take it from there.
        rotulo->setData(Qt::UserRole, q.value(0));
        GrdSituacoes->setItem(l, 0, rotulo);
        for (int c = 0; c < 4; ++c) {
            auto* marca = new QTableWidgetItem;
            marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Just "S" counts as ticked; a null or any other value shows unticked. For c = 1 this
            // reads field 3, CM_VND, into grid column 2, "Venda".
            marca->setCheckState(q.value(2 + c).toString().trimmed() == QLatin1String("S") ? Qt::Checked : Qt::Unchecked);
            GrdSituacoes->setItem(l, c + 1, marca);
        }
    }
    m_carregando = false;
}

// Adds a label and reloads the grid. Returns false, with a message told, when the text is blank or
// the insert fails.
bool TFrmCadSituacoes::Inclui(const QString& sSituacao)
{
    const QString t = sSituacao.trimmed();
    if (t.isEmpty()) {
        m_p.Mensagens().Aviso(s("Informe a situação."), QStringLiteral("Aviso"));
        return false;
    }
    // Offered at once for the kind the register was opened for.
    QVariantMap linha{{QStringLiteral("CM_SITUACAO"), t.left(50)}};
    // With sTipo "VENDA", CM_VND gets "S" and the other three get "N".
    for (const TTipoSit& k : kTiposSit)
        linha.insert(QString::fromLatin1(k.coluna), sTipo == QLatin1String(k.tipo) ? QStringLiteral("S") : QStringLiteral("N"));
    QString erro;
    // A result of 0 or less means failure, and erro may still be empty then, hence the general
    // text as a fallback.
    if (m_p.InsereLinhaIncrementa(QStringLiteral("TAB_SITUACAO"), QStringLiteral("CM_COD_SITUACAO"), linha, &erro) <= 0) {
        m_p.Mensagens().Erro(erro.isEmpty() ? s("Não foi possível salvar o registro. Tente novamente.") : erro, QStringLiteral("ERRO"));
        return false;
    }
    Carrega();
    return true;
}

// Stores the change of one cell. Column 0 is the text, 1 to 4 are the ticks; a change that is
// refused is put back on screen, so the grid does not differ from the table.
void TFrmCadSituacoes::grava(int iLinha, int iColuna)
{
    // Ignores the grid's own filling, and rows still being built whose cells do not exist yet.
    if (m_carregando || !GrdSituacoes->item(iLinha, 0) || !GrdSituacoes->item(iLinha, iColuna))
        return;
    const QVariant cod = GrdSituacoes->item(iLinha, 0)->data(Qt::UserRole);
    try {
        if (iColuna == 0) {
            const QString t = GrdSituacoes->item(iLinha, 0)->text().trimmed();
            if (t.isEmpty()) {
                m_p.Mensagens().Aviso(s("Informe a situação."), QStringLiteral("Aviso"));
                Carrega();
                return;
            }
            // The documents refer to the label by code, so a new text shows on every one that uses
            // it. The question is therefore asked just for labels in use, and "no" reloads the old
            // text.
            if (situacaoUsada(m_p, cod) &&
                !m_p.Mensagens().Pergunta(s("Ao alterar a descrição de uma SITUAÇÃO, essa alteração vai ocorrer em todos os locais "
                                            "onde essa SITUAÇÃO foi utilizada.\rDeseja alterar a SITUAÇÃO?"),
                                          QStringLiteral("Pergunta"))) {
                Carrega();
                return;
            }
            Sql::Consulta(m_p.DBAUTO(), QStringLiteral("UPDATE TAB_SITUACAO SET CM_SITUACAO = ? WHERE CM_COD_SITUACAO = ?"), {t.left(50), cod});
        } else if (iColuna <= 4) {
            const bool marcada = GrdSituacoes->item(iLinha, iColuna)->checkState() == Qt::Checked;
            // Adding a kind needs no check; the rules below concern removing one.
            if (!marcada) {
                // A kind a document already uses the label for stays; and a label is offered
                // somewhere.
                QString recusa;
                if (situacaoUsada(m_p, cod))
                    recusa = s("Essa SITUAÇÃO já foi utilizada, portanto, esse TIPO não pode ser desmarcado.");
                else {
                    int marcadas = 0;
                    // The cell already shows its new state, so 0 here means the tick just removed
                    // was the last. A label with OS and Venda ticked that loses OS still counts 1
                    // and passes.
                    for (int c = 1; c <= 4; ++c)
                        marcadas += GrdSituacoes->item(iLinha, c) && GrdSituacoes->item(iLinha, c)->checkState() == Qt::Checked;
                    if (marcadas == 0)
                        recusa = s("Marque, ao menos, uma das caixas de tipo, para cadastrar a SITUAÇÃO");
                }
                if (!recusa.isEmpty()) {
                    m_p.Mensagens().Aviso(recusa, QStringLiteral("Aviso"));
                    // Ticking the box again raises cellChanged; without the flag, grava would run
                    // a second time and write the value.
                    m_carregando = true;
                    GrdSituacoes->item(iLinha, iColuna)->setCheckState(Qt::Checked);
                    m_carregando = false;
                    return;
                }
            }
            // A field name cannot be a bound parameter, so it is joined into the text from the
            // fixed table, while the value and code are bound. Column 2 gives entry 1, CM_VND.
            Sql::Consulta(m_p.DBAUTO(),
                          QStringLiteral("UPDATE TAB_SITUACAO SET %1 = ? WHERE CM_COD_SITUACAO = ?").arg(QString::fromLatin1(kTiposSit[iColuna - 1].coluna)),
                          {GrdSituacoes->item(iLinha, iColuna)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N"), cod});
        }
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        // The edit was not stored, so the grid goes back to the table's values.
        Carrega();
    }
}

void TFrmCadSituacoes::BtnExcluirClick()
{
    const int l = GrdSituacoes->currentRow();
    if (l < 0 || !GrdSituacoes->item(l, 0))
        return;
    try {
        // Checked before the question, so the user is not asked to confirm a deletion that would
        // then be refused.
        if (situacaoUsada(m_p, GrdSituacoes->item(l, 0)->data(Qt::UserRole))) {
            m_p.Mensagens().Aviso(s("Essa SITUAÇÃO está sendo utilizada, portanto não pode ser apagada."), QStringLiteral("Aviso"));
            return;
        }
        if (!m_p.Mensagens().Pergunta(s("Deseja excluir a situação selecionada?"), QStringLiteral("Pergunta")))
            return;
        Sql::Consulta(m_p.DBAUTO(), QStringLiteral("DELETE FROM TAB_SITUACAO WHERE CM_COD_SITUACAO = ?"),
                      {GrdSituacoes->item(l, 0)->data(Qt::UserRole)});
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
    }
    Carrega();
}

void TFrmCadSituacoes::BtnSelecionarClick()
{
    const int l = GrdSituacoes->currentRow();
    if (l < 0 || !GrdSituacoes->item(l, 0)) {
        m_p.Mensagens().Aviso(s("Nenhuma SITUAÇÃO foi selecionado na grade."), QStringLiteral("Aviso"));
        return;
    }
    // Tests the one tick that belongs to sTipo: for "ORC_SV", k is 3 and the cell is column 4.
    // When sTipo matches no entry, no tick is demanded.
    for (int k = 0; k < 4; ++k)
        if (sTipo == QLatin1String(kTiposSit[k].tipo) && GrdSituacoes->item(l, k + 1)->checkState() != Qt::Checked) {
            m_p.Mensagens().Aviso(s(kTiposSit[k].recusa), QStringLiteral("Aviso"));
            return;
        }
    // The opener reads the choice from the main module, so it must be there before accept ends the
    // dialog.
    m_p.iCodSituacao = GrdSituacoes->item(l, 0)->data(Qt::UserRole).toInt();
    accept();
}
