#include "fiscal/nfse/comum/EmitenteNFSe.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/CnpjNFSe.h"

#include <QInputDialog>

namespace EmitenteNFSe {

namespace {

QString limpoEmitente(const QString& t)
{
    return Texto::LimpaString(t.trimmed()).trimmed();
}

void gravaEmitente(TDMPrincipal& p, const char* coluna, const QString& valor, const QVariant& chave)
{
    TUnitOfWork u(p.DBAUTO());
    ExecutaComando(p.DBAUTO(), QStringLiteral("UPDATE TAB_CAD_AUT SET %1 = ? WHERE CM_COD_AUT = ?").arg(QLatin1String(coluna)),
                   {valor, chave});
    u.Confirma();
}

} // namespace

bool Confere(TDMPrincipal& p, const PedeTexto& pede, TTexto texto)
{
    IMensagens& msg = p.Mensagens();
    QSqlQuery q = Sql::Consulta(p.DBAUTO(), s("SELECT FIRST 1 CM_COD_AUT, CM_CNPJ, CM_INS_MUN FROM TAB_CAD_AUT ORDER BY CM_COD_AUT"));
    if (!q.next())
        return false;
    const QVariant chave = q.value(0);
    const QString sCnpj = q.value(1).toString().trimmed();
    const QString sIM = q.value(2).toString().trimmed();
    const QString sInforma = texto == TTexto::Lista ? s("Necessário informar") : s("Necessário informa");
    const QString sIncorreto = s("O CNPJ informado está incorreto.");
    const auto pedeCnpj = [&](QString& sTexto) {
        sTexto.clear();
        const bool ok = pede && pede(s("Informe o CNPJ do Emitente"), s("Informe o CNPJ"), sTexto);
        sTexto = ok ? limpoEmitente(sTexto) : QString();
        return ok;
    };

    QString sVigente = sCnpj;
    if (!sCnpj.isEmpty()) {
        const QString limpo = limpoEmitente(sCnpj);
        if (!limpo.isEmpty() && !Texto::Cnpj(limpo)) {
            if (!msg.Pergunta(s("O CNPJ informado está incorreto. Deseja corrigir agora?"), kPergunta))
                return false;
            QString novo;
            pedeCnpj(novo);
            if (novo.isEmpty())
                return false;
            if (!Texto::Cnpj(novo)) {
                msg.Aviso(sIncorreto, kAviso);
                return false;
            }
            gravaEmitente(p, "CM_CNPJ", novo, chave);
            return false;
        }
    } else if (msg.Pergunta(sInforma + s(" o CNPJ da sua empresa. Deseja informar agora?"), kPergunta)) {
        QString novo;
        pedeCnpj(novo);
        if (!novo.isEmpty()) {
            if (!Texto::Cnpj(novo)) {
                msg.Aviso(sIncorreto, kAviso);
                return false;
            }
            gravaEmitente(p, "CM_CNPJ", novo, chave);
            sVigente = novo;
        }
    }
    if (const QString recusa = CnpjNFSe::Recusa(limpoEmitente(sVigente), s("do emitente")); !recusa.isEmpty()) {
        msg.Aviso(recusa, kAviso);
        return false;
    }

    if (sIM.isEmpty() && msg.Pergunta(sInforma + s(" a Inscrição Municipal da sua empresa. Deseja informar agora?"), kPergunta)) {
        QString novo;
        if (pede && pede(s("Informe a IM do Emitente"), s("Informe a IM"), novo))
            novo = limpoEmitente(novo);
        else
            novo.clear();
        if (novo.isEmpty())
            return false;
        gravaEmitente(p, "CM_INS_MUN", novo, chave);
    }
    return true;
}

PedeTexto CaixaDeTexto(QWidget* pai)
{
    return [pai](const QString& sTitulo, const QString& sPrompt, QString& sTexto) {
        bool ok = false;
        const QString t = QInputDialog::getText(pai, sTitulo, sPrompt, QLineEdit::Normal, QString(), &ok);
        if (ok)
            sTexto = t;
        return ok;
    };
}

} // namespace EmitenteNFSe
