// The header fields of a service order: the guards of closed and blocked orders, and the few
// fields of a closed order that their own dialogs may still change.
#include "orders/Os.h"

#include "context/DMPrincipal.h"
#include "core/Mensagens.h"
#include "core/Texto.h"
#include "core/Utf8.h"

namespace {

const QString kNumeroOs = QStringLiteral("EdtNumOS");

} // namespace

bool TOs::guardaFechada()
{
    if (PodeMudar())
        return true;
    sCampoFoco = kNumeroOs;
    return false;
}

bool TOs::guardaBloqueada(bool bTextoData)
{
    if (!Bloqueada())
        return true;
    // The two texts differ in the fields that ask them; both are the system's own.
    const QString pergunta =
        bTextoData ? s("Essa OS foi bloqueada, para alterar alguma informação dessa OS é necessário desbloquea-la.\rDeseja desbloquear essa OS?")
                   : s("Essa OS foi bloqueada. Para alterar alguma informação dessa OS é necessário desbloqueá-la.\rDeseja desbloquear essa OS?");
    if (m_p.Mensagens().Pergunta(pergunta, QStringLiteral("Pergunta")) && DesbloqueiaOS)
        DesbloqueiaOS();
    sCampoFoco = kNumeroOs;
    return false;
}

bool TOs::gravaFechada(const QString& coluna, const QVariant& valor)
{
    // What the column cannot keep is refused with its notice, and nothing is stored.
    QVariant v = valor;
    if (!cabe(coluna, v))
        return false;
    bReabreOS = true;
    bool ok = Edita();
    if (ok) {
        define(coluna, v);
        ok = posta(false);
    }
    bReabreOS = false;
    return ok;
}

bool TOs::TeclaNumeroFiscal(QChar tecla)
{
    return tecla.isDigit() || tecla == QChar(8) || tecla == QChar(13);
}

bool TOs::EntraCampo(TCampo campo)
{
    sCampoFoco.clear();
    if (!TemOS())
        return false;
    const bool fechada = StatusFechado(Status());
    switch (campo) {
    case TCampo::DatEnt:
        m_p.AbreCfgGer();
        if (Texto::StringToBoolean(m_p.QryCfgGer.Texto(QStringLiteral("CM_DAT_OS")))) {
            m_p.Mensagens().Erro(s("A data de entrada não pode ser alterada. Para permitir que a data de entrada seja alterada entre na aba "
                                   "ADMINISTRAÇÃO>CONFIGURAÇÕES e altere essa opção."),
                                 QStringLiteral("Aviso"));
            sCampoFoco = QStringLiteral("EdtPesq");
            // The other guards still speak (a closed or blocked order sends the focus to the
            // number box instead).
            if (guardaFechada())
                guardaBloqueada(true);
            return false;
        }
        return guardaFechada() && guardaBloqueada(true);
    case TCampo::HorEnt:
    case TCampo::HorSai:
    case TCampo::DatPrv:
    case TCampo::HorPrv:
        return guardaFechada() && guardaBloqueada(true);
    case TCampo::KmGar:
    case TCampo::MesGar:
        return guardaFechada() && guardaBloqueada(false);
    case TCampo::Mensagem:
        return guardaBloqueada(false);
    case TCampo::DatSai: {
        if (fechada && m_p.Mensagens().Pergunta(s("Deseja alterar a DATA DE SAÍDA dessa OS?"), QStringLiteral("Pergunta")) &&
            m_p.TemAutorizacao(186)) {
            // An order that never left starts the dialog at today.
            const QVariant sai = Valor(QStringLiteral("CM_DAT_SAI"));
            QDate data = DataVazia(sai) ? m_p.DataServidor() : sai.toDate();
            if (AlteraData && AlteraData(data)) {
                gravaFechada(QStringLiteral("CM_DAT_SAI"), data);
                return false;
            }
        }
        if (!guardaFechada() || !guardaBloqueada(true))
            return false;
        if (!DataVazia(Valor(QStringLiteral("CM_DAT_SAI"))) && !m_p.TemAutorizacao(88)) {
            sCampoFoco = kNumeroOs;
            return false;
        }
        return true;
    }
    case TCampo::Prisma:
    case TCampo::NumNF:
    case TCampo::NumNFE:
    case TCampo::NumNFCE: {
        if (!guardaBloqueada(campo != TCampo::Prisma))
            return false;
        if (!fechada)
            return true;
        const char* col = "CM_PRI_OS";
        const char* titulo = "Alterar o PRISMA";
        if (campo == TCampo::NumNF) {
            col = "CM_NUM_NF";
            titulo = "Alterar NFS-e";
        } else if (campo == TCampo::NumNFE) {
            col = "CM_NUM_NFE";
            titulo = "Alterar NF-e";
        } else if (campo == TCampo::NumNFCE) {
            col = "CM_NUM_NFCE";
            titulo = "Alterar NFC-e";
        }
        const QString coluna = QString::fromLatin1(col);
        QString valor = Texto(coluna);
        // A cancelled box keeps the value that was there and says nothing: an empty number is no
        // answer to refuse as not a number.
        if (InformeTexto && !InformeTexto(s(titulo), valor))
            return false;
        if (campo == TCampo::NumNFE || campo == TCampo::NumNFCE) {
            bool ok = false;
            const int n = valor.trimmed().toInt(&ok);
            double lido = 0;
            if (ok) {
                gravaFechada(coluna, n);
            } else if (Texto::LeNumero(valor.trimmed(), lido)) {
                // A number, but not one the column keeps as typed ("1.234" is 1234; a fraction or
                // one past the column's range gets the column's notice).
                gravaFechada(coluna, valor.trimmed());
            } else {
                m_p.Mensagens().Aviso(s("Informe apenas números."), QStringLiteral("Aviso"));
            }
            return false;
        } else {
            gravaFechada(coluna, valor);
        }
        return false;
    }
    case TCampo::ObsInt:
    case TCampo::ObsImp: {
        if (!fechada)
            return true;
        const QString coluna = campo == TCampo::ObsInt ? QStringLiteral("CM_OBS_INT") : QStringLiteral("CM_OBS_IMP");
        if (m_p.Mensagens().Pergunta(s("Deseja alterar a observação dessa OS."), QStringLiteral("Pergunta")) && m_p.TemAutorizacao(179)) {
            QString texto = Texto(coluna);
            // A blank answer is ignored: clearing a closed order's observation stores nothing.
            if (AlteraTexto && AlteraTexto(texto, campo == TCampo::ObsInt ? 999 : 254) && !texto.trimmed().isEmpty())
                gravaFechada(coluna, texto);
        }
        return false;
    }
    }
    return false;
}
