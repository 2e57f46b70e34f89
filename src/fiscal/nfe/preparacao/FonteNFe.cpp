#include "fiscal/nfe/preparacao/FonteNFe.h"

#include "database/UnitOfWork.h"

#include <QHash>

namespace {

// Function-local so that registrations made while the library loads find it ready.
QHash<int, FonteNFe::TLeitor>& leitoresFonteNFe()
{
    static QHash<int, FonteNFe::TLeitor> l;
    return l;
}

const FonteNFe::TLeitor& leitorFonteNFe(TTipoFonteNFe tipo)
{
    const auto it = leitoresFonteNFe().constFind(static_cast<int>(tipo));
    if (it == leitoresFonteNFe().constEnd() || !it->le)
        throw TErroProgramacao(QStringLiteral("Nenhum leitor registrado para a origem %1 da NF-e.").arg(static_cast<int>(tipo)));
    return *it;
}

} // namespace

namespace FonteNFe {

TFonteNFe Le(const QSqlDatabase& db, TTipoFonteNFe tipo, int iCodigo, bool bLinhas)
{
    TFonteNFe f = leitorFonteNFe(tipo).le(db, iCodigo, bLinhas);
    f.tipo = tipo;
    f.iCodigo = iCodigo;
    return f;
}

void AnotaNumero(const QSqlDatabase& db, TTipoFonteNFe tipo, int iCodigo, qint64 iNumero, bool bNFCe, bool bSeVazio)
{
    const TLeitor& l = leitorFonteNFe(tipo);
    if (l.anotaNumero)
        l.anotaNumero(db, iCodigo, iNumero, bNFCe, bSeVazio);
}

void Reserva(const QSqlDatabase& db, TTipoFonteNFe tipo, int iCodigo)
{
    const TLeitor& l = leitorFonteNFe(tipo);
    if (l.reserva)
        l.reserva(db, iCodigo);
}

} // namespace FonteNFe

TRegistroFonteNFe::TRegistroFonteNFe(TTipoFonteNFe tipo, FonteNFe::TLeitor leitor) : m_tipo(tipo)
{
    leitoresFonteNFe().insert(static_cast<int>(tipo), std::move(leitor));
}

TRegistroFonteNFe::~TRegistroFonteNFe()
{
    leitoresFonteNFe().remove(static_cast<int>(m_tipo));
}
