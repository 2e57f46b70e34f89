#include "purchasing/FrmNovosProd.h"

#include "core/Dinheiro.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmNovosProd);

TFrmNovosProd::TFrmNovosProd(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(QStringLiteral("FrmNovosProd"));
    setWindowTitle(s("LISTA DE NOVOS PRODUTOS CADASTRADOS"));
    auto* l = new QVBoxLayout(this);
    GrdProdutos = CriaGradeLeitura(this, "GrdProdutos",
                                   {s("Descrição"), s("Un."), s("Cód. Loja"), s("Cód. Fabricante"), s("NCM"), s("Compra"),
                                    s("Custo"), s("Venda")});
    l->addWidget(GrdProdutos, 1);
    l->addWidget(new QLabel(s("Duplo clique sobre o produto na grade para acessar o cadastro."), this));
    BtnAcessar = CriaBotao(this, "BtnAcessar", s("Acessar cadastro"));
    BtnConcluido = CriaBotao(this, "BtnConcluido", s("Concluído"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnAcessar);
    b->addWidget(BtnConcluido);
    l->addLayout(b);
    connect(BtnAcessar, &QPushButton::clicked, this, &TFrmNovosProd::BtnAcessarClick);
    connect(BtnConcluido, &QPushButton::clicked, this, &QDialog::accept);
    connect(GrdProdutos, &QTableWidget::cellDoubleClicked, this, &TFrmNovosProd::BtnAcessarClick);
    LigaEnterNaGrade(GrdProdutos, [this] { BtnAcessarClick(); });
}

void TFrmNovosProd::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Carrega();
}

void TFrmNovosProd::Carrega()
{
    const int atual = GrdProdutos->currentRow();
    QVariantList chaves;
    QStringList marcas;
    for (const QString& p : sCodEstIn.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = p.trimmed().toInt(&ok);
        if (ok) {
            chaves << c;
            marcas << QStringLiteral("?");
        }
    }
    m_chaves.clear();
    GrdProdutos->setRowCount(0);
    if (chaves.isEmpty())
        return;
    QSqlQuery q = Sql::Consulta(m_p.DBAUTO(),
                                QStringLiteral("SELECT CM_COD_EST, CM_DES_PROD, CM_UNI_DAD, CM_COD_AUT, CM_COD_FOR, CM_NCM, "
                                               "CM_VAL_CMP, CM_VAL_CUST, CM_VAL_VND FROM TAB_CAD_PROD WHERE CM_COD_EST IN (%1) "
                                               "ORDER BY CM_DES_PROD")
                                    .arg(marcas.join(QStringLiteral(", "))),
                                chaves);
    while (q.next()) {
        const int r = GrdProdutos->rowCount();
        GrdProdutos->insertRow(r);
        m_chaves << q.value(0).toInt();
        const QStringList v{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                            q.value(5).toString(), TCentavos::DeColuna(q.value(6)).Texto(),
                            TCentavos::DeColuna(q.value(7)).Texto(), TCentavos::DeColuna(q.value(8)).Texto()};
        for (int i = 0; i < v.size(); ++i)
            GrdProdutos->setItem(r, i, new QTableWidgetItem(v.at(i)));
    }
    if (!m_chaves.isEmpty())
        GrdProdutos->setCurrentCell(qBound(0, atual, static_cast<int>(m_chaves.size()) - 1), 0);
}

void TFrmNovosProd::BtnAcessarClick()
{
    const int r = GrdProdutos->currentRow();
    if (r < 0 || r >= m_chaves.size())
        return;
    Janelas::AbreModal(QStringLiteral("TFrmNovoCadProd"), m_p, this, {{"iCodAbre", m_chaves.at(r)}});
    Carrega();
}
