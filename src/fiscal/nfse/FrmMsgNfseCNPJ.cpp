#include "fiscal/nfse/FrmMsgNfseCNPJ.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmMsgNfseCNPJ);

TFrmMsgNfseCNPJ::TFrmMsgNfseCNPJ(TDMPrincipal& principal, QWidget* pai) : QDialog(pai), m_p(principal)
{
    setObjectName(s("FrmMsgNfseCNPJ"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(s("Informe o CNPJ a consultar:"), this));
    EdtCNPJ = cria<QLineEdit>(this, "EdtCNPJ");
    lay->addWidget(EdtCNPJ);
    lay->addWidget(new QLabel(s("<enter>"), this));
    lay->addWidget(new QLabel(s("Tecle ESC para cancelar"), this));
    LigaEnter(EdtCNPJ, [this] { Confirma(); });
}

void TFrmMsgNfseCNPJ::Confirma()
{
    const QString t = Texto::LimpaString(EdtCNPJ->text()).trimmed();
    EdtCNPJ->setText(t);
    if (t.isEmpty()) {
        m_p.Mensagens().Informacao(s("Necessário informar um CNPJ."), kAviso);
        return;
    }
    if (t.size() > 13 && Texto::Cnpj(t)) {
        sCNPJNFSE = t;
        accept();
        return;
    }
    m_p.Mensagens().Aviso(s("O CNPJ informado está incorreto."), kAviso);
}
