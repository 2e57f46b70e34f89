#pragma once
// The remittance and return files of the slip component. GerarRemessa builds every record first
// through the bank's layout (CNAB 400: header, each title's records, trailer, the sequence being
// the record's line; CNAB 240: file and batch headers, each title's segments, batch and file
// trailers), checks each is exactly 400 or 240 characters, and only then writes the file:
// Windows-1252, CR LF after every record, the last included, under a temporary name renamed into
// place. A refusal leaves no file. LerRetorno tells the layout by the first line (240 with "2" at
// 143, or 400 starting "02RETORNO") and the bank by its number.
#include "layouts/boleto/Boleto.h"
#include "layouts/cnab/Registro.h"

#include <QStringList>

namespace Cnab {

// The records of one bank: built per call from the context the frame fills (iLinhas, iTitulo).
class TLayoutCnab {
public:
    virtual ~TLayoutCnab() = default;
    virtual bool Tem400() const { return false; }
    virtual bool Tem240() const { return false; }
    virtual QStringList Header400(const TContexto&) const { return {}; }
    virtual QStringList Detalhe400(const TContexto&) const { return {}; }
    virtual QStringList Trailer400(const TContexto&) const { return {}; }
    virtual QStringList Header240(const TContexto&) const { return {}; }
    virtual QStringList Detalhe240(const TContexto&) const { return {}; }
    virtual QStringList Trailer240(const TContexto&) const { return {}; }
};

// The layout of the bank kind; null for a bank whose records are not built.
const TLayoutCnab* LayoutDoBanco(TZvTipoCobranca t);

// Every record of the remittance, in file order; throws TErroBoleto ("Lista de Boletos está
// vazia", the beneficiary's check, a field that does not fit, a layout the bank does not write).
QStringList Registros(const TDUDuRozide& boleto, int iNumRemessa);
// The remittance file written; its full path.
QString GerarRemessa(const TDUDuRozide& boleto, int iNumRemessa);

// The layout of a return file's first line and its bank number ("Não é um arquivo ..." for
// another). With bLeCedente a file of another bank switches the component to it; otherwise
// "Arquivo de retorno de banco diferente do Cedente".
TZvLayoutRemessa IdentificaRetorno(TDUDuRozide& boleto, const QStringList& linhas, const QString& sNome,
                                   bool bLeCedente = false);
// The lines of a return file (CR LF or LF, trailing blanks kept); the name checks of the frame.
QStringList LeLinhasRetorno(const TDUDuRozide& boleto, QString& sNome);

} // namespace Cnab
