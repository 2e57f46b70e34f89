#include "stock/MovManual.h"

#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "ui/Editores.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "core/Dinheiro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace MovManual {

bool LeProduto(TDMPrincipal& principal, int iCodEst, TProduto& produto)
{
    QSqlQuery q(principal.DBAUTO());
    q.prepare(QStringLiteral("SELECT P.CM_DES_PROD, P.CM_COD_AUT, P.CM_COD_FOR, P.CM_COD_BAR, P.CM_UNI_DAD, F.CM_DES_FAB, "
                             "P.CM_DESTINACAO, P.CM_VAL_CMP, P.CM_VAL_CUST, P.CM_VAL_VND "
                             "FROM TAB_CAD_PROD P LEFT JOIN TAB_CAD_FAB F ON F.CM_COD_FAB = P.CM_COD_FAB "
                             "WHERE P.CM_COD_EST = ?"));
    q.addBindValue(iCodEst);
    Executa(q);
    if (!q.next())
        return false;
    produto.descricao = q.value(0).toString();
    produto.codLoja = q.value(1).toString();
    produto.codFabricante = q.value(2).toString();
    produto.codBarras = q.value(3).toString();
    produto.unidade = q.value(4).toString();
    produto.fabricante = q.value(5).toString();
    produto.destinacao = q.value(6).toString().trimmed();
    produto.valorCompra = TCentavos::DeColuna(q.value(7));
    produto.valorCusto = TCentavos::DeColuna(q.value(8));
    produto.valorVenda = TCentavos::DeColuna(q.value(9));
    return true;
}

bool Confere(IMensagens& msg, const TEditValor& quantidade, const TEditValor& valor, bool dataPreenchida,
             const TTextos& textos, double& dQtd, double& dValor)
{
    if (quantidade.text().trimmed().isEmpty()) {
        msg.Aviso(s("Quantidade deve ser preenchida."));
        return false;
    }
    if (!quantidade.LeValor(dQtd)) {
        msg.Aviso(quantidade.Recusa(s("Quantidade")));
        return false;
    }
    if (dQtd <= 0) {
        msg.Aviso(s("A quantidade deve ser maior que zero."));
        return false;
    }
    if (valor.text().trimmed().isEmpty()) {
        msg.Aviso(textos.valorVazio);
        return false;
    }
    if (!valor.LeValor(dValor)) {
        msg.Aviso(valor.Recusa(textos.valor));
        return false;
    }
    if (!dataPreenchida) {
        msg.Aviso(textos.dataVazia);
        return false;
    }
    return true;
}

TCentavos Total(double dQtd, double dValor)
{
    // The value times the quantity in thousandths of a unit (as the stock keeps it), back to
    // cents by the money rule.
    const qint64 iMilesimos = std::llround(dQtd * 1000);
    return TCentavos::DeReais(dValor).Vezes(static_cast<double>(iMilesimos)).Divide(1000);
}

TTextos TextosSaida()
{
    return {s("Valor de saída deve ser preenchido."), s("Data da saída deve ser preenchida."), s("Valor")};
}

int Grava(TDMPrincipal& principal, const QString& sTabela, const QString& sCampo, const QString& sInsert,
          const QVariantList& valores)
{
    const int chave = principal.Incrementa(sTabela, sCampo);
    if (chave < 1) {
        principal.Mensagens().Aviso(s("Não foi possível dar entrada, tente novamente."));
        return -1;
    }
    TUnitOfWork uow(principal.DBAUTO());
    ExecutaComando(principal.DBAUTO(), sInsert, QVariantList{chave} + valores);
    uow.Confirma();
    return chave;
}

} // namespace MovManual

TFrmMovManual::TFrmMovManual(TDMPrincipal& principal, QWidget* pai, const char* nome, const QString& titulo,
                             const QString& tituloDados)
    : QDialog(pai), m_p(principal)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    // Values typed and shown the Brazilian way: comma for decimals, point for thousands.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto* grpProduto = cria<QGroupBox>(this, "GrpProduto");
    grpProduto->setTitle(QStringLiteral("PRODUTO"));
    auto* fp = new QFormLayout(grpProduto);
    auto rotulo = [&](QLabel*& l, const char* objeto, const char* texto) {
        l = cria<QLabel>(grpProduto, objeto);
        fp->addRow(s(texto), l);
    };
    rotulo(lblDescricao, "lblDescricao", "Descrição do Produto");
    rotulo(lblCodLoja, "lblCodLoja", "Cód. Loja");
    rotulo(lblCodFab, "lblCodFab", "Cód. Fabricante");
    rotulo(lblCodBarras, "lblCodBarras", "Cód. Barras");
    rotulo(lblUnidade, "lblUnidade", "Unid.");
    rotulo(lblFabricante, "lblFabricante", "Fabricante");

    m_dados = cria<QGroupBox>(this, "GrpDados");
    m_dados->setTitle(tituloDados);
    edtQuantidade = cria<TEditValor>(m_dados, "edtQuantidade");
    // Three decimals: the rows and the stock keep the thousandth (1,255 kg).
    edtQuantidade->DefineFormato(3, true);
    edtValor = cria<TEditValor>(m_dados, "edtValor");
    edtValor->DefineFormato(2, true);
    edtObs = cria<QLineEdit>(m_dados, "edtObs");
    auto* l = new QVBoxLayout(this);
    l->addWidget(grpProduto);
    l->addWidget(m_dados);
}

void TFrmMovManual::Monta(const QString& rotuloValor, const QList<QPair<QString, QWidget*>>& campos, int maxObs,
                          QPushButton* botao, QWidget* aEsquerda)
{
    auto* f = new QFormLayout(m_dados);
    f->addRow(QStringLiteral("Quantidade"), edtQuantidade);
    f->addRow(rotuloValor, edtValor);
    for (const auto& c : campos)
        f->addRow(c.first, c.second);
    edtObs->setMaxLength(maxObs);
    f->addRow(s("Observações"), edtObs);
    botao->setAutoDefault(false);
    auto* botoes = new QHBoxLayout;
    if (aEsquerda)
        botoes->addWidget(aEsquerda);
    botoes->addStretch(1);
    botoes->addWidget(botao);
    static_cast<QVBoxLayout*>(layout())->addLayout(botoes);
    connect(botao, &QPushButton::clicked, this, &TFrmMovManual::PostaClick);
}

void TFrmMovManual::PostaClick()
{
    try {
        iCodGravado = Posta();
    } catch (const TErroBanco& e) {
        m_p.Mensagens().Erro(e.Mensagem());
        return;
    }
    if (iCodGravado > 0)
        accept();
}

void TFrmMovManual::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    // Brought to the front a moment after it shows, over the window that opened it.
    QTimer::singleShot(500, this, [this] {
        if (isEnabled()) {
            raise();
            activateWindow();
        }
    });
    MovManual::TProduto p;
    if (!MovManual::LeProduto(m_p, iCodEst, p))
        return;
    lblDescricao->setText(p.descricao);
    lblCodLoja->setText(p.codLoja);
    lblCodFab->setText(p.codFabricante);
    lblCodBarras->setText(p.codBarras);
    lblUnidade->setText(p.unidade);
    lblFabricante->setText(p.fabricante);
    edtQuantidade->DefineValor(1);
    Carrega(p);
    edtQuantidade->setFocus();
}
