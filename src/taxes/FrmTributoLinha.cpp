#include "taxes/FrmTributoLinha.h"

#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/Cadastro.h"
#include "context/DMPrincipal.h"
#include "ui/Controles.h"
#include "taxes/LinhaTributo.h"
#include "taxes/ProdutoTributo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

TFrmTributoLinha::TFrmTributoLinha(TDMPrincipal& principal, QWidget* parent, TFechamento fechamento)
    : QDialog(parent), m_p(principal), m_fechamento(fechamento)
{
    m_p.LigaPrevineFormHide(this);
    if (m_fechamento.bTeclasCancelam) {
        auto* altF4 = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
        connect(altF4, &QShortcut::activated, this, &TFrmTributoLinha::BtnCancelarClick);
    }
}

QWidget* TFrmTributoLinha::CriaBotoes()
{
    auto* w = new QWidget(this);
    auto* lay = new QHBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    BtnSalvar = CriaBotao(w, "BtnSalvar", s("Salvar"));
    BtnCancelar = CriaBotao(w, "BtnCancelar", s("Cancelar"));
    lay->addStretch(1);
    lay->addWidget(BtnSalvar);
    lay->addWidget(BtnCancelar);
    connect(BtnSalvar, &QPushButton::clicked, this, &TFrmTributoLinha::BtnSalvarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TFrmTributoLinha::BtnCancelarClick);
    return w;
}

QGroupBox* TFrmTributoLinha::CriaGrupoProduto()
{
    auto* g = new QGroupBox(s("PRODUTO"), this);
    g->setObjectName(s("GrpProduto"));
    auto* lay = new QGridLayout(g);
    struct TCampoProduto {
        const char* nome;
        const char* rotulo;
        int linha, coluna, largura;
    };
    const TCampoProduto campos[] = {
        {"EdtDescricao", "Descrição do Produto", 0, 0, 3}, {"EdtUnidade", "Unid.", 0, 3, 1},
        {"EdtCodLoja", "Cód. Loja", 2, 0, 1},              {"EdtCodFabricante", "Cód. Fabricante", 2, 1, 1},
        {"EdtCodBarras", "Cód. Barras", 2, 2, 2},          {"EdtFabricante", "Fabricante", 4, 0, 4},
    };
    int i = 0;
    for (const TCampoProduto& c : campos) {
        QLineEdit* e = CriaSomenteLeitura(g, c.nome);
        auto* rotulo = new QLabel(s(c.rotulo), g);
        rotulo->setBuddy(e);
        lay->addWidget(rotulo, c.linha, c.coluna, 1, c.largura);
        lay->addWidget(e, c.linha + 1, c.coluna, 1, c.largura);
        m_produto[i++] = e;
    }
    lay->setColumnStretch(0, 2);
    lay->setColumnStretch(2, 2);
    return g;
}

void TFrmTributoLinha::MostraProduto(int iCodEst)
{
    if (!m_produto[0])
        return;
    const TProdutoTributo p = LeProdutoTributo(m_p, iCodEst);
    const QString textos[] = {p.sDescricao, p.sUnidade, p.sCodLoja, p.sCodFabricante, p.sCodBarras, p.sFabricante};
    for (int i = 0; i < 6; ++i) {
        m_produto[i]->setText(textos[i]);
        m_produto[i]->setCursorPosition(0);
    }
}

QString TFrmTributoLinha::TextoNumero(const QVariant& v, int iCasas)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    return Texto::FormatFloat(s("#0.") + QString(iCasas, QLatin1Char('0')), d);
}

QVariant TFrmTributoLinha::ValorDaCaixa(const QLineEdit* e)
{
    const QString t = e->text();
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

void TFrmTributoLinha::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_abriu)
        return;
    m_abriu = true;
    TentaCadastro(m_p, [this] { abre(); });
    mostra();
    focaInicio();
}

bool TFrmTributoLinha::salva()
{
    return linha().Salva();
}

bool TFrmTributoLinha::salvaMostrando()
{
    bool gravou = false;
    TentaCadastro(m_p, [&] { gravou = salva(); });
    mostra();
    if (!gravou)
        focaCampo(linha().CampoRecusado());
    return gravou;
}

void TFrmTributoLinha::BtnSalvarClick()
{
    if (!linha().Pendente() || salvaMostrando())
        sai(QDialog::Accepted);
}

void TFrmTributoLinha::BtnCancelarClick()
{
    linha().Cancela();
    sai(QDialog::Rejected);
}

void TFrmTributoLinha::reject()
{
    if (m_saindo) {
        QDialog::reject();
        return;
    }
    if (m_fechamento.bTeclasCancelam)
        BtnCancelarClick();
    else
        close(); // the way the close box goes
}

void TFrmTributoLinha::closeEvent(QCloseEvent* e)
{
    if (m_saindo) {
        e->accept();
        return;
    }
    e->ignore();
    if (linha().Pendente()) {
        if (!m_fechamento.bPerguntaAoFechar) {
            linha().Cancela();
        } else if (m_p.Mensagens().Pergunta(s("Deseja salvar as alterações?"), kPergunta)) {
            if (!salvaMostrando())
                return; // what was typed stays, for the user to put right
        } else {
            linha().Cancela();
        }
    }
    sai(QDialog::Rejected);
}

void TFrmTributoLinha::sai(int resultado)
{
    m_saindo = true;
    done(resultado);
}
