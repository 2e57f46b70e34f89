#pragma once
// The 44-digit access key of an NF-e: built (with its "NFe" Id prefix), checked and taken apart,
// and the key and document numbers as the DANFE prints them.
#include <QDateTime>
#include <QString>

namespace zvAuxiliar {

// cNF 0 draws a random code, -1 derives it from the number, -2 writes zeros. False (and an
// empty key) when the parts do not make 43 digits.
bool MontarChaveNFe(QString& chave, int cUF, int cNF, int modelo, int serie, qint64 numero, int tpEmis,
                    const QDateTime& emissao, const QString& cnpj);
// The older form: no emission-type digit and a 9-digit code.
bool MontarChaveCTe(QString& chave, int cUF, int cNF, int modelo, int serie, qint64 numero,
                    const QDateTime& emissao, const QString& cnpj);
bool CalcularDigitoChave(int& digito, const QString& chave);
int GerarCodigoNumerico(qint64 numero);
bool ChaveAcessoValida(const QString& chave);
// Raise ZvUtil::EConvertError on a key too short or a last character that is no digit.
qint64 CodigoNumericoDaChave(const QString& chave, double versaoLayout);
int DigitoDaChave(const QString& chave);
QString ModeloDaChave(const QString& chave);
int CodigoUFDaChave(const QString& chave);
bool AnoMesValido(const QString& aamm);
QString FormatarNumeroDocumento(const QString& numero);
QString FormatarChaveDeAcesso(const QString& chave);

} // namespace zvAuxiliar
