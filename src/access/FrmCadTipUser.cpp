/*
 * Shows the user types in a one-column grid with the rights of the selected one below, and lets
 * the user add, rename and delete types. The lista method keeps m_linhas and the rows of ModTipos
 * in the same order, so the row number is what links a grid cell to its type code. Each change
 * goes to m_tipos inside tenta and is followed by a reload through lista, which ends by refreshing
 * the rights panel. While the model is being refilled, m_preenchendo mutes the handlers that the
 * refill would set off.
 */
#include "access/FrmCadTipUser.h"

#include "access/FrmNovoCadUser.h"
#include "context/DMPrincipal.h"
#include "core/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

TFrmCadTipUser::TFrmCadTipUser(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal), m_tipos(principal)
{
    setObjectName(QStringLiteral("FrmCadTipUser"));
    setWindowTitle(QStringLiteral("Cadastro de tipos de usuário"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    m_p.LigaPrevineFormHide(this);

    ModTipos = new QStandardItemModel(0, 1, this);
    ModTipos->setObjectName(QStringLiteral("ModTipos"));
    ModTipos->setHorizontalHeaderLabels({QStringLiteral("Tipo de Usuário")});
    GridTipos = new QTableView(this);
    GridTipos->setObjectName(QStringLiteral("GridTipos"));
    GridTipos->setModel(ModTipos);
    GridTipos->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridTipos->setSelectionMode(QAbstractItemView::SingleSelection);
    GridTipos->verticalHeader()->hide();
    GridTipos->horizontalHeader()->setStretchLastSection(true);

    PainelDireitos = new TPainelDireitos(m_tipos, this);

    BtnNovo = new QPushButton(QStringLiteral("Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    BtnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    BtnExcluir->setObjectName(QStringLiteral("BtnExcluir"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnExcluir);
    botoes->addStretch(1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GridTipos, 2);
    lay->addWidget(PainelDireitos, 3);
    lay->addLayout(botoes);
    resize(760, 560);
    // Enter belongs to the field it is typed in (the search, a grid cell), never to a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(BtnNovo, &QPushButton::clicked, this, &TFrmCadTipUser::BtnNovoClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmCadTipUser::BtnExcluirClick);
    // The view gets its selection model from setModel, so this connection has to come after that
    // call.
    connect(GridTipos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { tipoMudou(); });
    connect(ModTipos, &QStandardItemModel::itemChanged, this, &TFrmCadTipUser::descricaoEditada);

    tenta([this] {
        m_tipos.PreparaAdministrador();
        lista();
    });
}

bool TFrmCadTipUser::tenta(const std::function<void()>& acao)
{
    return TentaBanco(m_p, acao);
}

// A negative iManter keeps the selected type, whose code is read from the old m_linhas before that
// is replaced. With codes 1, 4, 7 and row 1 selected, 4 is sought in the new list; if it is gone,
// atual stays 0 and the first row is selected.
void TFrmCadTipUser::lista(int iManter)
{
    if (iManter < 0) {
        const int linha = GridTipos->currentIndex().row();
        if (linha >= 0 && linha < m_linhas.size())
            iManter = m_linhas.at(linha).iCodTipUsr;
    }
    m_linhas = m_tipos.Lista();
    m_preenchendo = true;
    ModTipos->removeRows(0, ModTipos->rowCount());
    int atual = 0;
    for (const TTipoUsuario& t : m_linhas) {
        if (t.iCodTipUsr == iManter)
            atual = ModTipos->rowCount();
        ModTipos->appendRow(new QStandardItem(t.sDescricao));
    }
    m_preenchendo = false;
    if (!m_linhas.isEmpty())
        GridTipos->setCurrentIndex(ModTipos->index(atual, 0));
    // An empty list makes no row current, so only this call tells the panel to show -1.
    tipoMudou();
}

void TFrmCadTipUser::tipoMudou()
{
    if (m_preenchendo)
        return;
    const int linha = GridTipos->currentIndex().row();
    tenta([&] { PainelDireitos->Mostra(linha >= 0 && linha < m_linhas.size() ? m_linhas.at(linha).iCodTipUsr : -1); });
}

void TFrmCadTipUser::descricaoEditada(QStandardItem* item)
{
    if (m_preenchendo || item->row() >= m_linhas.size())
        return;
    // A copy, because lista replaces m_linhas. The reload is a separate attempt from the rename,
    // so that the grid goes back to what is stored.
    const TTipoUsuario t = m_linhas.at(item->row());
    tenta([&] { m_tipos.Renomeia(t.iCodTipUsr, item->text()); });
    tenta([&] { lista(t.iCodTipUsr); });
}

void TFrmCadTipUser::BtnNovoClick()
{
    QString resposta;
    {
        QInputDialog pergunta(this);
        InputNovoTipo = &pergunta;
        pergunta.setObjectName(QStringLiteral("InputNovoTipo"));
        pergunta.setWindowTitle(QStringLiteral("Informar"));
        pergunta.setLabelText(QStringLiteral("Informe o novo TIPO:"));
        pergunta.setTextValue(QString());
        const bool ok = pergunta.exec() == QDialog::Accepted;
        // The pointer refers to a local dialog, so it is cleared before either way out of this
        // block.
        InputNovoTipo = nullptr;
        if (!ok)
            return;
        resposta = pergunta.textValue();
    }
    tenta([&] {
        const int novo = m_tipos.Novo(resposta);
        if (novo > 0)
            lista(novo);
    });
}

void TFrmCadTipUser::BtnExcluirClick()
{
    const int linha = GridTipos->currentIndex().row();
    const TTipoUsuario t = linha >= 0 && linha < m_linhas.size() ? m_linhas.at(linha) : TTipoUsuario{};
    tenta([&] {
        // With no row selected, Exclui receives a default TTipoUsuario; the grid is reloaded only
        // when it returns true.
        if (m_tipos.Exclui(t))
            lista();
    });
}
