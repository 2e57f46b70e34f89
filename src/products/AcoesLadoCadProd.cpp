#include "products/AcoesLadoCadProd.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "products/AbaEstatisticasProd.h"
#include "products/EstatisticasProd.h"
#include "products/FrmNovoCadProd.h"
#include "context/DMPrincipal.h"
#include "context/Manual.h"
#include "ui/Controles.h"

#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The layout under `raiz` that holds the widget, so the side buttons join their neighbours.
QLayout* layoutComAcoesLado(QLayout* raiz, QWidget* w)
{
    if (!raiz)
        return nullptr;
    for (int i = 0; i < raiz->count(); ++i) {
        QLayoutItem* item = raiz->itemAt(i);
        if (item->widget() == w)
            return raiz;
        if (QLayout* achado = layoutComAcoesLado(item->layout(), w))
            return achado;
    }
    return nullptr;
}

QPushButton* botaoAcoesLado(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = cria<QPushButton>(pai, nome);
    b->setText(texto);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TAcoesLadoCadProd::TAcoesLadoCadProd(TFrmNovoCadProd& cadastro) : QObject(&cadastro), m_c(cadastro)
{
    setObjectName(QStringLiteral("AcoesLado"));
    QWidget* geral = m_c.BitBtn1->parentWidget();
    btnrelatestq = botaoAcoesLado(geral, "btnrelatestq", s("Relatório"));
    btnrelatestq->setVisible(false); // its report comes in a later version
    BtnMovimento = botaoAcoesLado(geral, "BtnMovimento", QStringLiteral("Movimento"));
    PopMovimento = new QMenu(&m_c);
    PopMovimento->setObjectName(QStringLiteral("PopMovimento"));
    Movimentados1 = PopMovimento->addAction(QStringLiteral("Movimentados"));
    Movimentados1->setObjectName(QStringLiteral("Movimentados1"));
    SemMovimentacao1 = PopMovimento->addAction(s("Sem movimentação"));
    SemMovimentacao1->setObjectName(QStringLiteral("SemMovimentacao1"));
    SemMovimentacao1->setVisible(false); // its report comes in a later version
    BtnMovimento->setMenu(PopMovimento);
    Btnetiquetas = botaoAcoesLado(geral, "Btnetiquetas", QStringLiteral("Etiquetas"));
    PopEtiquetas = new QMenu(&m_c);
    PopEtiquetas->setObjectName(QStringLiteral("PopEtiquetas"));
    JatodeTintaLaser1 = PopEtiquetas->addAction(QStringLiteral("Jato de Tinta/Laser"));
    JatodeTintaLaser1->setObjectName(QStringLiteral("JatodeTintaLaser1"));
    Argox1 = PopEtiquetas->addAction(QStringLiteral("Argox"));
    Argox1->setObjectName(QStringLiteral("Argox1"));
    if (auto* lado = qobject_cast<QGridLayout*>(layoutComAcoesLado(geral->layout(), m_c.BtnExcluirProd))) {
        lado->addWidget(BtnMovimento, 1, 1);
        lado->addWidget(Btnetiquetas, 2, 0);
        lado->addWidget(btnrelatestq, 2, 1);
    }

    QWidget* quantidades = m_c.Btnentrsai->parentWidget();
    LblPrevisao = new QLabel(s("Previsão de entrada<clique>"), quantidades);
    LblPrevisao->setObjectName(QStringLiteral("LblPrevisao"));
    LblPrevisao->setTextFormat(Qt::PlainText);
    LblPrevisao->setCursor(Qt::PointingHandCursor);
    LblPrevisao->setStyleSheet(QStringLiteral("QLabel { color: blue; text-decoration: underline; }"));
    LblPrevisao->installEventFilter(this);
    if (auto* gq = qobject_cast<QGridLayout*>(quantidades->layout()))
        gq->addWidget(LblPrevisao, gq->rowCount(), 0, 1, 2);

    montaAjuda();
    if (QLayout* barra = layoutComAcoesLado(m_c.layout(), m_c.btnrefresh))
        barra->addWidget(btnVideoAula2);

    // "ESTATÍSTICAS": the chart of the product's exits.
    auto* pagina = m_c.PgCadProd->findChild<QWidget*>(QStringLiteral("TabEstatisticas"));
    AbaEstatisticas = new TAbaEstatisticasProd(m_c.m_p, m_c.m_p.DataServidor().year(), pagina);
    AbaEstatisticas->setObjectName(QStringLiteral("AbaEstatisticas"));
    static_cast<QVBoxLayout*>(pagina->layout())->addWidget(AbaEstatisticas, 1);
    connect(m_c.PgCadProd, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == TFrmNovoCadProd::abaEstatisticas)
            AbaEstatisticas->Carrega(m_c.Cadastro.Codigo());
    });

    connect(btnrelatestq, &QPushButton::clicked, this, &TAcoesLadoCadProd::btnrelatestqClick);
    connect(Movimentados1, &QAction::triggered, this, &TAcoesLadoCadProd::Movimentados1Click);
    connect(SemMovimentacao1, &QAction::triggered, this, &TAcoesLadoCadProd::SemMovimentacao1Click);
    connect(Btnetiquetas, &QPushButton::clicked, this, &TAcoesLadoCadProd::BtnetiquetasClick);
    connect(JatodeTintaLaser1, &QAction::triggered, this, &TAcoesLadoCadProd::JatodeTintaLaser1Click);
    connect(Argox1, &QAction::triggered, this, &TAcoesLadoCadProd::Argox1Click);
}

void TAcoesLadoCadProd::montaAjuda()
{
    btnVideoAula2 = cria<QToolButton>(&m_c, "btnVideoAula2");
    btnVideoAula2->setText(s("Instruções"));
    btnVideoAula2->setToolTip(s("Instruções"));
    btnVideoAula2->setPopupMode(QToolButton::InstantPopup);
    popManual = new QMenu(btnVideoAula2);
    popManual->setObjectName(QStringLiteral("popManual"));
    TDMPrincipal& p = m_c.m_p;
    const auto abre = [&p](const QUrl& url, const QString& falha) {
        if (!url.isValid() || !QDesktopServices::openUrl(url))
            p.Mensagens().Aviso(falha, kAviso);
    };
    // The maker's step-by-step topics of the register; the site is a setting.
    const struct {
        const char* texto;
        int topico;
    } passos[] = {{"Alterar dados de um cadastro", 2},
                  {"Alterar situação de produto reservado", 105},
                  {"Alterar/Definir valores de todos os produtos", 106},
                  {"Cadastrar/Definir aplicação específica do produto", 107},
                  {"Cadastrar produtos similares", 108},
                  {"Consultar a movimentação de produtos", 109},
                  {"Excluir produtos", 110},
                  {"Gerar/Imprimir relatório de produtos em *.CSV (Excel)", 111},
                  {"Incluir foto do produto por meio do celular", 112},
                  {"Pesquisar produtos inativos", 113},
                  {"Restaurar padrão da grade", 114},
                  {"Vincular veículos ao produtos", 115}};
    QMenu* passo = popManual->addMenu(QStringLiteral("Manual passo-a-passo"));
    passo->setObjectName(QStringLiteral("ManualPassoAPasso1"));
    for (const auto& i : passos) {
        const int topico = i.topico;
        passo->addAction(s(i.texto), this, [abre, topico] {
            abre(Manual::Pagina(topico), s("Não foi possível abrir o manual passo-a-passo."));
        });
    }
    QMenu* guia = popManual->addMenu(s("Guia de referência"));
    guia->setObjectName(QStringLiteral("GuiaReferencia1"));
    for (const char* texto : {"Aplicação específica", "Cadastro de produtos", "Estatísticas"})
        guia->addAction(s(texto), this, [abre] {
            abre(Manual::GuiaReferencia(), s("Não foi possível abrir o browser(navegador) para assistir a video aula."));
        });
    btnVideoAula2->setMenu(popManual);
}

void TAcoesLadoCadProd::ProdutoAberto()
{
    if (m_c.PgCadProd->currentIndex() == TFrmNovoCadProd::abaEstatisticas)
        AbaEstatisticas->Carrega(m_c.Cadastro.Codigo());
}

// The product report: the register hides itself meanwhile and always comes back on the product.
void TAcoesLadoCadProd::btnrelatestqClick()
{
    if (!m_c.PedeSalvar() || !m_c.m_p.TemAutorizacao(89))
        return;
    int iCodSel = m_c.Cadastro.Codigo();
    btnrelatestq->setEnabled(false);
    m_c.hide();
    const auto volta = qScopeGuard([this, &iCodSel] {
        m_c.show();
        btnrelatestq->setEnabled(true);
        m_c.Cadastro.Abre(iCodSel);
        m_c.aposAbrir();
    });
    // A double click on the report's list hands its product back.
    m_c.abreJanela(QStringLiteral("TFrmRelatEst"), {}, false, [&iCodSel](QDialog& janela) {
        const int escolhido = janela.property("iCodSel").toInt();
        if (janela.result() == QDialog::Accepted && escolhido > 0)
            iCodSel = escolhido;
    });
}

void TAcoesLadoCadProd::Movimentados1Click()
{
    if (!m_c.haProduto() || !m_c.PedeSalvar() || !m_c.m_p.TemAutorizacao(91))
        return;
    m_c.abreJanela(QStringLiteral("TFrmMovimentacao"), {}, false);
}

void TAcoesLadoCadProd::SemMovimentacao1Click()
{
    if (!m_c.haProduto() || !m_c.PedeSalvar() || !m_c.m_p.TemAutorizacao(196))
        return;
    m_c.abreJanela(QStringLiteral("TFrmProdSemMovimento"), {}, false);
    m_c.BtnLastClick();
}

void TAcoesLadoCadProd::BtnetiquetasClick()
{
    if (!m_c.PedeSalvar())
        return;
    PopEtiquetas->popup(QCursor::pos());
}

// A product being typed is only saved: the next click opens the labels.
void TAcoesLadoCadProd::JatodeTintaLaser1Click()
{
    if (!m_c.Cadastro.Navegando()) {
        m_c.salva();
        return;
    }
    m_c.abreJanela(QStringLiteral("TFrmEtiquetas"), {{"iCodEst", m_c.Cadastro.Codigo()}}, false);
}

void TAcoesLadoCadProd::Argox1Click()
{
    if (!m_c.PedeSalvar() || !m_c.haProduto())
        return;
    m_c.abreJanela(QStringLiteral("TFrmOptionArgox"), {{"bLote", false}, {"iCodEst", m_c.Cadastro.Codigo()}}, false);
}

void TAcoesLadoCadProd::LblPrevisaoClick()
{
    if (!m_c.haProduto() || m_c.produtoInativo())
        return;
    if (!m_c.Cadastro.Navegando()) {
        m_c.salva();
        return;
    }
    QList<TPrevisaoEntrada> previsoes;
    try {
        previsoes = EstatisticasProd::PrevisoesEntrada(m_c.m_p, m_c.Cadastro.Codigo());
    } catch (const TErroBanco& e) {
        m_c.m_p.Mensagens().Erro(e.Mensagem(), QStringLiteral("ERRO"));
        return;
    }
    if (previsoes.isEmpty())
        m_c.m_p.Mensagens().Aviso(s("Nenhuma previsão de entrada para esse produto.\rPara criar previsões de entrada cadastre um "
                                    "pedido. (Aba: PRODUTOS > CONTROLE DE PEDIDOS)"),
                                  kAviso);
    else
        m_c.m_p.Mensagens().Informacao(EstatisticasProd::TextoPrevisao(previsoes), kInformacao);
}

bool TAcoesLadoCadProd::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == LblPrevisao && e->type() == QEvent::MouseButtonRelease) {
        LblPrevisaoClick();
        return true;
    }
    return QObject::eventFilter(alvo, e);
}
