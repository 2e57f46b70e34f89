#include "finance/FrmCadClassificacao.h"

#include "finance/ModeloClassificacao.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmCadCategCta);
REGISTRA_JANELA(TFrmNovoCadDescrCta);
REGISTRA_JANELA(TFrmCadOrigem);

TFrmCadClassificacao::TFrmCadClassificacao(TDMPrincipal& principal, TTipoClassificacao tipo, const QString& sCaption,
                                           const QString& sRotulo, const QString& sColuna, QWidget* parent)
    : QDialog(parent), Logica(principal, DefClassificacao(tipo, 1)), m_p(principal)
{
    setWindowTitle(sCaption);
    m_p.LigaPrevineFormHide(this);
    const TDefClassificacao& def = Logica.Def();

    pgcTipos = cria<QTabWidget>(this, "pgcTipos");
    // On top: the seven tabs rotated on the left edge would want more height than 768 pixels.
    pgcTipos->setUsesScrollButtons(false);
    for (int i = 0; i < TClassificacaoFin::kPaginas; ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        TPagina p;
        p.Pagina = new QWidget(pgcTipos);
        p.Pagina->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
        auto* lay = new QVBoxLayout(p.Pagina);
        auto* campos = new QGridLayout;
        campos->setColumnStretch(1, 1);
        if (tipo == TTipoClassificacao::Descricao) {
            p.EdtCategoria = cria<QLineEdit>(p.Pagina, ("EdtCategoria" + n).constData());
            p.EdtCategoria->setReadOnly(true);
            p.EdtCategoria->setFocusPolicy(Qt::NoFocus);
            p.BtnSelCateg = cria<QToolButton>(p.Pagina, ("BtnSelCateg" + n).constData());
            p.BtnSelCateg->setText(QStringLiteral("..."));
            p.BtnSelCateg->setToolTip(s("Selecionar a categoria"));
            campos->addWidget(new QLabel(s("CATEGORIA:"), p.Pagina), 0, 0);
            campos->addWidget(p.EdtCategoria, 0, 1);
            campos->addWidget(p.BtnSelCateg, 0, 2, Qt::AlignLeft);
        }
        p.EdtNovo = cria<QLineEdit>(p.Pagina, ("EdtNovo" + n).constData());
        LimitaPelaColuna(p.EdtNovo, m_p.DBAUTO(), def.sTabela, def.sCampo);
        p.EdtNovo->installEventFilter(this);
        p.BtnAdicionar = cria<QPushButton>(p.Pagina, ("BtnAdicionar" + n).constData());
        p.BtnAdicionar->setText(s("Adicionar"));
        p.BtnAdicionar->setAutoDefault(false);
        campos->addWidget(new QLabel(sRotulo, p.Pagina), 1, 0);
        campos->addWidget(p.EdtNovo, 1, 1);
        campos->addWidget(p.BtnAdicionar, 1, 2);
        lay->addLayout(campos);

        p.Modelo = new TModeloClassificacao(sColuna, this);
        p.GrdLista = cria<TGradeClassificacao>(p.Pagina, ("GrdLista" + n).constData());
        p.GrdLista->setModel(p.Modelo);
        p.GrdLista->LimitaPor(m_p.DBAUTO(), def.sTabela, def.sCampo);
        lay->addWidget(p.GrdLista, 1);

        p.BtnExcluir = cria<QPushButton>(p.Pagina, ("BtnExcluir" + n).constData());
        p.BtnExcluir->setText(s("Excluir"));
        p.BtnExcluir->setAutoDefault(false);
        auto* rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(p.BtnExcluir);
        lay->addLayout(rodape);

        TModeloClassificacao* modelo = p.Modelo;
        p.Modelo->Renomeia = [this](const TClassificacaoFin::TItem& item, const QString& sTexto) {
            bool ok = false;
            TentaCadastro(m_p, [&] { ok = Logica.Renomeia(item.iCodigo, sTexto); });
            return ok;
        };
        p.GrdLista->PodeEditar = [this, modelo](int linha) {
            const TClassificacaoFin::TItem* item = modelo->Item(linha);
            return item && Logica.PodeAlterar(*item);
        };
        connect(p.EdtNovo, &QLineEdit::returnPressed, this, &TFrmCadClassificacao::BtnAdicionarClick);
        connect(p.BtnAdicionar, &QPushButton::clicked, this, &TFrmCadClassificacao::BtnAdicionarClick);
        connect(p.BtnExcluir, &QPushButton::clicked, this, &TFrmCadClassificacao::BtnExcluirClick);
        pgcTipos->addTab(p.Pagina, TClassificacaoFin::TituloPagina(i));
        Paginas.append(p);
    }
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(pgcTipos);
    resize(980, 600);
    connect(pgcTipos, &QTabWidget::currentChanged, this, [this](int i) { pgcTiposChange(i); });
}

TFrmCadClassificacao::TPagina& TFrmCadClassificacao::PaginaAtual()
{
    const int i = pgcTipos->currentIndex();
    return Paginas[i < 0 ? 0 : i];
}

void TFrmCadClassificacao::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    const int pagina = TClassificacaoFin::CodTipoToPageIndex(iCodTipoCta);
    {
        const QSignalBlocker bloqueio(pgcTipos);
        pgcTipos->setCurrentIndex(pagina < 0 ? 0 : pagina);
    }
    Abre();
    PaginaAtual().EdtNovo->setFocus();
}

void TFrmCadClassificacao::Abre(int iSeleciona)
{
    TPagina& p = PaginaAtual();
    Logica.Def().iTipoConta = TClassificacaoFin::PageIndexToCodTipo(pgcTipos->currentIndex());
    QList<TClassificacaoFin::TItem> linhas;
    TentaCadastro(m_p, [&] { linhas = Logica.Lista(); });
    p.Modelo->DefineLinhas(linhas);
    const int linha = p.Modelo->LinhaDe(iSeleciona);
    if (!linhas.isEmpty())
        p.GrdLista->setCurrentIndex(p.Modelo->index(linha < 0 ? 0 : linha, 0));
}

void TFrmCadClassificacao::pgcTiposChange(int)
{
    Abre();
}

void TFrmCadClassificacao::BtnAdicionarClick()
{
    if (!PodeIncluir())
        return;
    TPagina& p = PaginaAtual();
    int iCod = -1;
    TentaCadastro(m_p, [&] { iCod = Logica.Cadastra(p.EdtNovo->text()); });
    if (iCod < 1)
        return;
    for (TPagina& outra : Paginas)
        outra.EdtNovo->clear();
    Abre(iCod);
}

void TFrmCadClassificacao::BtnExcluirClick()
{
    TPagina& p = PaginaAtual();
    p.GrdLista->ConfirmaEdicao();
    const QModelIndex atual = p.GrdLista->currentIndex();
    const TClassificacaoFin::TItem* item = p.Modelo->Item(atual.isValid() ? atual.row() : -1);
    const TClassificacaoFin::TItem copia = item ? *item : TClassificacaoFin::TItem{};
    bool excluiu = false;
    TentaCadastro(m_p, [&] { excluiu = Logica.Exclui(item ? &copia : nullptr); });
    if (excluiu)
        Abre();
}

bool TFrmCadClassificacao::PodeFechar()
{
    for (TPagina& p : Paginas) {
        if (!p.GrdLista->Editando())
            continue;
        if (!m_p.Mensagens().Pergunta(Logica.PerguntaFechar(), kPergunta)) {
            p.GrdLista->DescartaEdicao();
            continue;
        }
        p.GrdLista->ConfirmaEdicao();
        if (p.Modelo->bRecusou)
            return false;
    }
    return true;
}

void TFrmCadClassificacao::reject()
{
    if (PodeFechar())
        QDialog::reject();
}

bool TFrmCadClassificacao::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool digita = !k->text().isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (digita && !PodeIncluir())
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- the three registers ---------------------------------------------------------------------

TFrmCadCategCta::TFrmCadCategCta(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadClassificacao(principal, TTipoClassificacao::Categoria, s("CADASTRO DE CATEGORIAS"), s("Categoria:"),
                           s("CATEGORIA"), parent)
{
    setObjectName(QStringLiteral("FrmCadCategCta"));
}

TFrmCadOrigem::TFrmCadOrigem(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadClassificacao(principal, TTipoClassificacao::Origem, s("CADASTRO DE  PAGO A / RECEBIDO DE"),
                           s("Pago a / Recebido de:"), s("PAGO A / RECEBIDO DE"), parent)
{
    setObjectName(QStringLiteral("FrmCadOrigem"));
}

TFrmNovoCadDescrCta::TFrmNovoCadDescrCta(TDMPrincipal& principal, QWidget* parent)
    : TFrmCadClassificacao(principal, TTipoClassificacao::Descricao, s("CADASTRO DE DESCRIÇÕES"), s("Descrição:"),
                           s("DESCRIÇÃO"), parent)
{
    setObjectName(QStringLiteral("FrmNovoCadDescrCta"));
    for (TPagina& p : Paginas)
        connect(p.BtnSelCateg, &QToolButton::clicked, this, &TFrmNovoCadDescrCta::BtnSelCategClick);
}

void TFrmNovoCadDescrCta::Abre(int iSeleciona)
{
    Logica.Def().iCodCateg = iCodCateg;
    m_nomeCategoria = QString();
    TentaCadastro(m_p, [&] { m_nomeCategoria = Logica.NomeCategoria(); });
    for (TPagina& p : Paginas)
        p.EdtCategoria->setText(m_nomeCategoria);
    TFrmCadClassificacao::Abre(iSeleciona);
    bAviso = true;
}

void TFrmNovoCadDescrCta::pgcTiposChange(int iPagina)
{
    const int pagina = TClassificacaoFin::CodTipoToPageIndex(iCodTipoCta);
    if (iPagina != pagina && pagina >= 0) {
        {
            const QSignalBlocker bloqueio(pgcTipos);
            pgcTipos->setCurrentIndex(pagina);
        }
        if (bAviso)
            m_p.Mensagens().Informacao(TClassificacaoFin::MsgTrocaAba(), kInformacao);
    }
    Abre();
}

bool TFrmNovoCadDescrCta::PodeIncluir()
{
    if (TemCategoria())
        return true;
    m_p.Mensagens().Aviso(TClassificacaoFin::MsgSemCategoria(), kAviso);
    return false;
}

void TFrmNovoCadDescrCta::BtnSelCategClick()
{
    if (const int iCod = Janelas::AbreEscolha(QStringLiteral("TFrmSelCateg"), m_p, this, {{"iTipoConta", iCodTipoCta}}).Escolha<int>().value_or(0);
        iCod > 0) {
        iCodCateg = iCod;
        Abre();
    }
}
