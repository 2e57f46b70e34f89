#include "fiscal/comum/ReferenciaConsumidorNFe.h"

#include "core/Calendario.h"
#include "core/Utf8.h"

namespace ReferenciaConsumidorNFe {

namespace {

const QString kRegra = QStringLiteral("nfe.referencia.nfce.vedada");
const QString kDocumento = QStringLiteral("NFe");

// A note not dated yet is judged on today's rules.
QDate diaReferenciaConsumidor(const QDate& dEmissao) { return dEmissao.isValid() ? dEmissao : QDate::currentDate(); }

} // namespace

bool Vedada(int iFinalidade, const QDate& dEmissao)
{
    if (iFinalidade == 2 || iFinalidade == 4)
        return false;
    return Calendario::EmVigor(kRegra, kDocumento, diaReferenciaConsumidor(dEmissao));
}

QString DocumentoDaChave(const QString& sChave)
{
    // The model is the key's 21st and 22nd places.
    const QString sModelo = sChave.trimmed().mid(20, 2);
    if (sModelo == QLatin1String("65"))
        return s("uma NFC-e");
    if (sModelo == QLatin1String("59"))
        return s("um CF-e");
    return {};
}

QString Mensagem(const QString& sDocumento, const QDate& dEmissao)
{
    return s("Desde %1 a NF-e não pode referenciar %2 (%3); só a NF-e complementar e a de devolução/retorno podem. "
             "Retire a referência e emita a NF-e sem ela.")
        .arg(Calendario::Inicio(kRegra, kDocumento, QStringLiteral("1")).toString(QStringLiteral("dd/MM/yyyy")), sDocumento,
             Calendario::Ato(kRegra, kDocumento, diaReferenciaConsumidor(dEmissao)));
}

} // namespace ReferenciaConsumidorNFe
