#include "access/FrmNovoCadUser.h"

#include "access/FrmNovoUsr.h"
#include "database/ErroBanco.h"
#include "context/DMPrincipal.h"
#include "ui/BotaoAjuda.h"
#include "ui/Editores.h"
#include "core/Instalacao.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {


QTableView* grade(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = new QTableView(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

QStandardItem* celula(const QString& texto, bool editavel = false)
{
    auto* i = new QStandardItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

QString percentual(double v)
{
    return Texto::FormatFloat(QStringLiteral("#0.00"), v);
}

constexpr int kPapelCodigo = Qt::UserRole + 1;

} // namespace

// The launcher's "Usuários".
REGISTRA_JANELA(TFrmNovoCadUser);

// ---- the rights panel ------------------------------------------------------------------------

TPainelDireitos::TPainelDireitos(TDireitosAcesso& direitos, QWidget* parent) : QWidget(parent), m_direitos(direitos)
{
    setObjectName(QStringLiteral("PainelDireitos"));
    ModAbas = new QStandardItemModel(0, 1, this);
    ModAbas->setObjectName(QStringLiteral("ModAbas"));
    ModAbas->setHorizontalHeaderLabels({QStringLiteral("Setor do sistema")});
    ModPermissoes = new QStandardItemModel(0, 2, this);
    ModPermissoes->setObjectName(QStringLiteral("ModPermissoes"));
    ModPermissoes->setHorizontalHeaderLabels({QStringLiteral("Autorizado"), QStringLiteral("Permissão")});
    GridAbas = grade(this, "GridAbas", ModAbas);
    GridPermissoes = grade(this, "GridPermissoes", ModPermissoes);
    GridPermissoes->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(GridAbas, 1);
    lay->addWidget(GridPermissoes, 2);

    connect(GridAbas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { mostraDireitos(); });
    connect(ModPermissoes, &QStandardItemModel::itemChanged, this, &TPainelDireitos::marcou);
}

void TPainelDireitos::Mostra(int iDono)
{
    m_dono = iDono;
    const QString abaAtual = GridAbas->currentIndex().data(kPapelCodigo).toString();
    m_preenchendo = true;
    ModAbas->removeRows(0, ModAbas->rowCount());
    int linhaAtual = 0;
    if (iDono >= 0) {
        for (const TAbaSistema& a : m_direitos.Abas()) {
            auto* i = celula(a.sArea.isEmpty() ? a.sAba : a.sArea);
            i->setData(a.sAba, kPapelCodigo);
            if (a.sAba == abaAtual)
                linhaAtual = ModAbas->rowCount();
            ModAbas->appendRow(i);
        }
    }
    m_preenchendo = false;
    if (ModAbas->rowCount() > 0)
        GridAbas->setCurrentIndex(ModAbas->index(linhaAtual, 0));
    mostraDireitos();
}

void TPainelDireitos::mostraDireitos()
{
    if (m_preenchendo)
        return;
    m_preenchendo = true;
    ModPermissoes->removeRows(0, ModPermissoes->rowCount());
    const QModelIndex aba = GridAbas->currentIndex();
    QList<TDireito> lista;
    if (m_dono >= 0 && aba.isValid())
        TentaBanco(m_direitos.Principal(), [&] { lista = m_direitos.Direitos(m_dono, aba.data(kPapelCodigo).toString()); });
    for (const TDireito& d : lista) {
        auto* marca = celula(QString());
        marca->setCheckable(true);
        marca->setCheckState(d.bAutorizado ? Qt::Checked : Qt::Unchecked);
        marca->setData(d.iChave, kPapelCodigo);
        ModPermissoes->appendRow({marca, celula(d.sDescricao)});
    }
    m_preenchendo = false;
}

void TPainelDireitos::marcou(QStandardItem* item)
{
    if (m_preenchendo || item->column() != 0)
        return;
    const bool autorizar = item->checkState() == Qt::Checked;
    bool mudou = false;
    TentaBanco(m_direitos.Principal(), [&] { mudou = m_direitos.MarcaDireito(item->data(kPapelCodigo).toInt(), autorizar); });
    if (!mudou) {
        // Refused: the box shows the right as it stays.
        m_preenchendo = true;
        item->setCheckState(autorizar ? Qt::Unchecked : Qt::Checked);
        m_preenchendo = false;
    }
}

bool TentaBanco(TDMPrincipal& principal, const std::function<void()>& acao)
{
    try {
        acao();
        return true;
    } catch (const TErroBanco& e) {
        principal.Mensagens().Erro(e.Mensagem());
        return false;
    }
}

// ---- help ----------------------------------------------------------------------------------

// ---- the user list -------------------------------------------------------------------------

TFrmNovoCadUser::TFrmNovoCadUser(TDMPrincipal& principal, QWidget* parent)
    : QDialog(parent), m_p(principal), m_usuarios(principal)
{
    setObjectName(QStringLiteral("FrmNovoCadUser"));
    setWindowTitle(QStringLiteral("Controle de Acesso - Cadastro de usuários"));
    m_p.LigaPrevineFormHide(this);

    auto* lblPesquisa = new QLabel(QStringLiteral("Pesquisar - Nome do usuário"), this);
    EdtPesquisa = new QLineEdit(this);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    lblPesquisa->setBuddy(EdtPesquisa);

    ModUsuarios = new QStandardItemModel(0, 5, this);
    ModUsuarios->setObjectName(QStringLiteral("ModUsuarios"));
    ModUsuarios->setHorizontalHeaderLabels({QStringLiteral("Login"), QStringLiteral("Nome do usuário"), QStringLiteral("Tipo de usuário"),
                                            QStringLiteral("Desconto Máximo\nServiços %"), QStringLiteral("Desconto Máximo\nVendas %")});
    GridUsuarios = grade(this, "GridUsuarios", ModUsuarios);
    GridUsuarios->horizontalHeader()->setStretchLastSection(false);
    GridUsuarios->horizontalHeader()->setSectionResizeMode(ColNome, QHeaderView::Stretch);
    GridUsuarios->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                  | QAbstractItemView::AnyKeyPressed);
    GridUsuarios->setContextMenuPolicy(Qt::CustomContextMenu);

    PainelDireitos = new TPainelDireitos(m_usuarios, this);

    BtnNovo = new QPushButton(QStringLiteral("Novo"), this);
    BtnNovo->setObjectName(QStringLiteral("BtnNovo"));
    BtnEditar = new QPushButton(QStringLiteral("Editar"), this);
    BtnEditar->setObjectName(QStringLiteral("BtnEditar"));
    BtnApagar = new QPushButton(QStringLiteral("Apagar"), this);
    BtnApagar->setObjectName(QStringLiteral("BtnApagar"));
    PopPermissoes = new QMenu(this);
    PopPermissoes->setObjectName(QStringLiteral("PopPermissoes"));
    auto item = [this](const char* nome, const QString& texto, void (TFrmNovoCadUser::*slot)()) {
        QAction* a = PopPermissoes->addAction(texto, this, slot);
        a->setObjectName(QString::fromLatin1(nome));
    };
    item("AutorizarTudo", QStringLiteral("Autorizar tudo"), &TFrmNovoCadUser::AutorizarTudoClick);
    item("RedefinirConformeTipo", QStringLiteral("Redefinir Conforme tipo do usuário"), &TFrmNovoCadUser::RedefinirConformeTipoClick);
    item("CadastraDigital", QStringLiteral("Cadastra Digital"), &TFrmNovoCadUser::CadastraDigitalClick);
    item("ApagarUsuario", QStringLiteral("Apagar usuário"), &TFrmNovoCadUser::BtnApagarClick);
    // The button asks to redefine by kind; its arrow offers the menu.
    BtnRedefinir = new QToolButton(this);
    BtnRedefinir->setObjectName(QStringLiteral("BtnRedefinir"));
    BtnRedefinir->setText(QStringLiteral("Redefinir Permissões"));
    BtnRedefinir->setPopupMode(QToolButton::MenuButtonPopup);
    BtnRedefinir->setMenu(PopPermissoes);
    BtnAjuda = CriaBotaoAjuda(m_p, this, {171, 312, 158, 243});

    auto* layPesquisa = new QHBoxLayout;
    layPesquisa->addWidget(lblPesquisa);
    layPesquisa->addWidget(EdtPesquisa, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnNovo);
    botoes->addWidget(BtnEditar);
    botoes->addWidget(BtnApagar);
    botoes->addWidget(BtnRedefinir);
    botoes->addStretch(1);
    botoes->addWidget(BtnAjuda);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(layPesquisa);
    lay->addWidget(GridUsuarios, 3);
    lay->addWidget(PainelDireitos, 4);
    lay->addLayout(botoes);
    resize(900, 620);
    // Enter belongs to the field it is typed in (the search, a grid cell), never to a button.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    connect(EdtPesquisa, &QLineEdit::returnPressed, this, &TFrmNovoCadUser::EdtPesquisaEnter);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmNovoCadUser::BtnNovoClick);
    connect(BtnEditar, &QPushButton::clicked, this, &TFrmNovoCadUser::BtnEditarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmNovoCadUser::BtnApagarClick);
    connect(BtnRedefinir, &QToolButton::clicked, this, &TFrmNovoCadUser::BtnRedefinirClick);
    connect(GridUsuarios, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.column() != ColDescOS && i.column() != ColDescVnd)
            BtnEditarClick();
    });
    connect(GridUsuarios, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopPermissoes->popup(GridUsuarios->viewport()->mapToGlobal(p)); });
    connect(GridUsuarios->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { usuarioMudou(); });
    connect(ModUsuarios, &QStandardItemModel::itemChanged, this, &TFrmNovoCadUser::descontoEditado);

    tenta([this] { Filtra(); });
}


void TFrmNovoCadUser::Filtra(int iManter)
{
    if (iManter < 0) {
        const int linha = GridUsuarios->currentIndex().row();
        if (linha >= 0 && linha < m_linhas.size())
            iManter = m_linhas.at(linha).iCodUsr;
    }
    m_linhas = m_usuarios.Filtra(EdtPesquisa->text());
    m_preenchendo = true;
    ModUsuarios->removeRows(0, ModUsuarios->rowCount());
    int atual = 0;
    for (const TLinhaUsuario& u : m_linhas) {
        if (u.iCodUsr == iManter)
            atual = ModUsuarios->rowCount();
        ModUsuarios->appendRow({celula(u.sLogin), celula(u.sNome), celula(u.sTipo), celula(percentual(u.dDescOS), true),
                                celula(percentual(u.dDescVnd), true)});
    }
    m_preenchendo = false;
    if (!m_linhas.isEmpty())
        GridUsuarios->setCurrentIndex(ModUsuarios->index(atual, ColLogin));
    usuarioMudou();
}

void TFrmNovoCadUser::usuarioMudou()
{
    if (m_preenchendo)
        return;
    const int linha = GridUsuarios->currentIndex().row();
    tenta([&] { PainelDireitos->Mostra(linha >= 0 && linha < m_linhas.size() ? m_linhas.at(linha).iCodUsr : -1); });
}

void TFrmNovoCadUser::descontoEditado(QStandardItem* item)
{
    if (m_preenchendo || (item->column() != ColDescOS && item->column() != ColDescVnd) || item->row() >= m_linhas.size())
        return;
    TLinhaUsuario& u = m_linhas[item->row()];
    const bool servicos = item->column() == ColDescOS;
    double valor = servicos ? u.dDescOS : u.dDescVnd;
    double digitado = 0;
    if (TEditValor::Converte(item->text(), digitado))
        tenta([&] { valor = servicos ? m_usuarios.GravaDescontoOS(u.iCodUsr, digitado) : m_usuarios.GravaDescontoVnd(u.iCodUsr, digitado); });
    (servicos ? u.dDescOS : u.dDescVnd) = valor;
    m_preenchendo = true;
    item->setText(percentual(valor));
    m_preenchendo = false;
}

bool TFrmNovoCadUser::atual(TLinhaUsuario& u, const QString& sAviso)
{
    const int linha = GridUsuarios->currentIndex().row();
    if (linha >= 0 && linha < m_linhas.size()) {
        u = m_linhas.at(linha);
        return true;
    }
    m_p.Mensagens().Aviso(sAviso, kAviso);
    EdtPesquisa->setFocus();
    EdtPesquisa->selectAll();
    return false;
}

void TFrmNovoCadUser::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    // An installation without users starts with the first one.
    if (!m_usuarios.TemUsuarios())
        QTimer::singleShot(0, this, &TFrmNovoCadUser::BtnNovoClick);
}

void TFrmNovoCadUser::done(int r)
{
    // A discount still being typed is posted as the window closes.
    if (QWidget* editor = GridUsuarios->indexWidget(GridUsuarios->currentIndex()))
        QMetaObject::invokeMethod(GridUsuarios, "commitData", Q_ARG(QWidget*, editor));
    QDialog::done(r);
}

void TFrmNovoCadUser::EdtPesquisaEnter()
{
    tenta([this] { Filtra(); });
}

void TFrmNovoCadUser::BtnNovoClick()
{
    int novo = -1;
    int tipo = -1;
    {
        TFrmNovoUsr frm(m_p, this);
        frm.iCodUsr = -1;
        if (frm.exec() == QDialog::Accepted) {
            novo = frm.iCodNovoUser();
            tipo = frm.iCodTipUsr();
        }
    }
    tenta([&] {
        if (novo > 0)
            m_usuarios.DefinePermissoesPorTipo(novo, tipo);
        Filtra(novo);
    });
}

void TFrmNovoCadUser::BtnEditarClick()
{
    TLinhaUsuario u;
    if (!atual(u, QStringLiteral("Nenhum usuário selecionado para editar.")))
        return;
    {
        TFrmNovoUsr frm(m_p, this);
        frm.iCodUsr = u.iCodUsr;
        frm.exec();
    }
    tenta([&] {
        Filtra(u.iCodUsr);
        TLinhaUsuario agora;
        for (const TLinhaUsuario& l : m_linhas)
            if (l.iCodUsr == u.iCodUsr)
                agora = l;
        if (agora.iCodUsr == u.iCodUsr && agora.iCodTipUsr != u.iCodTipUsr
            && m_p.Mensagens().Pergunta(
                QStringLiteral("O tipo de usuário foi alterado. Deseja definir as permissões para conforme o novo tipo?"),
                QStringLiteral("Pergunta")))
            m_usuarios.DefinePermissoesPorTipo(u.iCodUsr, agora.iCodTipUsr);
        Filtra(u.iCodUsr);
    });
}

void TFrmNovoCadUser::BtnApagarClick()
{
    TLinhaUsuario u;
    if (!atual(u, QStringLiteral("Nenhum usuário selecionado para ser apagado.")))
        return;
    tenta([&] {
        if (m_usuarios.Apaga(u))
            Filtra();
    });
}

void TFrmNovoCadUser::BtnRedefinirClick()
{
    if (m_p.Mensagens().Pergunta(QStringLiteral("Deseja redefinir as permissões com base no tipo de usuário?"), QStringLiteral("Pergunta")))
        redefine(true);
}

void TFrmNovoCadUser::redefine(bool bPorTipo)
{
    TLinhaUsuario u;
    if (!atual(u, QStringLiteral("Nenhum usuário selecionado para redefinir as permissões.")))
        return;
    tenta([&] {
        if (bPorTipo)
            m_usuarios.DefinePermissoesPorTipo(u.iCodUsr, u.iCodTipUsr);
        else
            m_usuarios.DefinePermissoes(u.iCodUsr);
        usuarioMudou();
    });
}

void TFrmNovoCadUser::AutorizarTudoClick()
{
    redefine(false);
}

void TFrmNovoCadUser::RedefinirConformeTipoClick()
{
    redefine(true);
}

void TFrmNovoCadUser::CadastraDigitalClick()
{
    // The reader-detection window (TFrmTemLeitora) and the enrolment window (TFrmDigital, which
    // stores the template in the current user's CM_DIG_TAL) open here once they are part of the
    // program; until then no reader is found.
    m_p.Mensagens().Aviso(QStringLiteral("Leitora biométrica não encontrada."), kAviso);
}
