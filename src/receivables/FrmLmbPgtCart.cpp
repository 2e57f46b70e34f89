#include "receivables/FrmLmbPgtCart.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/ErroBanco.h"
#include "receivables/AjudaLembretes.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/Controles.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTableWidget>

REGISTRA_JANELA(TFrmLmbPgtCart);

TFrmLmbPgtCart::TFrmLmbPgtCart(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmLmbPgtCart"));
    setWindowTitle(s("LEMBRETE DE CARTEIRA"));
    Agora = [this] { return m_p.DataHoraServidor(); };
    auto* lay = new QVBoxLayout(this);
    auto* caixa = new QGroupBox(s("RELAÇÃO DE CLIENTE COM PENDÊNCIAS EM CARTEIRA"), this);
    auto* lc = new QVBoxLayout(caixa);
    DBGrid1 = CriaGradeLeitura(caixa, "DBGrid1",
                               {s("Código"), s("Cliente"), s("Fantasia/Apelido"), s("Tel. 1"), s("Tel. 2"),
                                s("Dia(s) de Pagamento"), s("Saldo a pagar")});
    lc->addWidget(DBGrid1);
    lay->addWidget(caixa, 1);
    BtnInstrucoes = AjudaLembretes::CriaBotao(m_p, this);
    lay->addWidget(BtnInstrucoes, 0, Qt::AlignRight);
    m_p.LigaPrevineFormHide(this);
    resize(900, 420);
}

void TFrmLmbPgtCart::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_mostrou)
        return;
    m_mostrou = true;
    preenche();
}

void TFrmLmbPgtCart::preenche()
{
    try {
        m_lista = TLembretes(m_p).Carteiras(Agora().date());
    } catch (const TErroBanco& e) {
        m_lista.clear();
        m_p.Mensagens().Erro(e.Mensagem());
    }
    DBGrid1->setRowCount(m_lista.size());
    for (int r = 0; r < m_lista.size(); ++r) {
        const TLembretes::TCarteira& c = m_lista.at(r);
        const QStringList textos = {QString::number(c.iCodCli), c.sRazao, c.sFantasia, c.sTel1, c.sTel2, c.sDiaPagto, c.saldo.Texto()};
        for (int col = 0; col < textos.size(); ++col) {
            auto* item = new QTableWidgetItem(textos.at(col));
            if (col == textos.size() - 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid1->setItem(r, col, item);
        }
    }
}
