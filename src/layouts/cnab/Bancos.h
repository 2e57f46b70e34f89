#pragma once
// The remittance layouts of the banks, one file of tables and hooks each, and the rules several
// share (codes of the FEBRABAN CNAB 240 frame, the payer's address, the cents of an amount).
#include "layouts/cnab/Arquivo.h"

// A field of a bank's table: position, width, name, format and the expression of the context c
// that gives its value.
#define CNAB_CAMPO(ini, tam, nome, fmt, expr) \
    Cnab::TCampo{ini, tam, QStringLiteral(nome), Cnab::TFormato::fmt, \
                 []([[maybe_unused]] const Cnab::TContexto& c) -> QVariant { return expr; }}

namespace Cnab {

const TLayoutCnab& LayoutItau();
const TLayoutCnab& LayoutBradesco();
const TLayoutCnab& LayoutBrasil();
const TLayoutCnab& LayoutCaixa();
const TLayoutCnab& LayoutCaixaSicob();
const TLayoutCnab& LayoutSantander();
const TLayoutCnab& LayoutSicredi();
const TLayoutCnab& LayoutBancoob();
const TLayoutCnab& LayoutHSBC();
const TLayoutCnab& LayoutNordeste();
const TLayoutCnab& LayoutBic();
const TLayoutCnab& LayoutBradescoSicoob();
const TLayoutCnab& LayoutSafra();
const TLayoutCnab& LayoutSafraBradesco();

// HSBC's reason texts by the title's kind (the table Banco do Nordeste shares): "NN - Outros
// Motivos" for a reason the kind does not list.
QString MotivoHSBC(TZvTipoOcorrencia tipo, int iMotivo);
// HSBC's return occurrence rows (code, kind, text), which Banco do Nordeste's start from.
const TTabelaOcorrencias& OcorrenciasHSBC();

// Banco do Nordeste's text of a rejection flag by its position (280 to 356); empty outside.
QString MotivoRejeicaoColunaNordeste(int iPosicao);
// A computed text for a field of iTam positions, as it is: longer is refused naming sCampo
// (the frame pads it).
QString Cabe(const QString& v, int iTam, const QString& sCampo);

// The CNAB 400 species codes several banks share: "DM" 01, "NP" 02, "NS" 03, "CS" 04, "ND" 11,
// "DS" 12; another as it is (two characters at most).
QString Especie400(const QString& sEspecie);
// "01" a person, "02" a company, sOutras another kind.
QString Pessoa400(TZvPessoa p, const QString& sOutras = QStringLiteral("99"));
// The four instruction positions of a CNAB 400 detail: sProtesto when a protest date lies after
// the due date, "9999" for occurrence "31", else the two instructions of two digits each.
QString Instrucoes400(const TZvTitulo& t, const QString& sProtesto);
// The CNAB 400 trailer of "9", blanks and the sequence.
const TRegistro& Trailer400();
// The reasons of a CNAB 400 return detail laid out as HSBC's: occurrence 19 the protest's
// acceptance at 295, another five reasons at 319, the first told even as "00" for the
// occurrences 02, 06, 09, 10, 15 and 17 ("00" "Sem Motivo" for the others); the texts by
// fTexto under the title's kind.
void Motivos400ComoHSBC(TZvTitulo& t, const QString& sLinha, QString (*fTexto)(TZvTipoOcorrencia, int));

// Sicoob through Bradesco's reason texts by kind (HSBC's for the reasons it lists).
QString MotivoBradescoSicoob(TZvTipoOcorrencia tipo, int iMotivo);
// The title record of the CNAB 400 returns laid out as Bradesco's, marked "1": occurrence code
// at 109, its date at 111, document number at 117, due date at 147, amounts at 153 (title), 176
// (fee), 189 (other expenses), 215 (IOF), 228 (abatement), 241 (discount), 254 (received), 267
// (interest), the sequence at 395; with the bank's own fields.
QList<TRegistroRetorno> Detalhe400ComoBradesco(const QList<TCampo>& proprios);
// Banco do Nordeste's: HSBC's without 31 and 38.
const TTabelaOcorrencias& OcorrenciasNordeste();
// Safra's rejection texts (Safra's own layout in upper case, through Bradesco in mixed case): the
// reasons the bank words; "NNN - Outros Motivos" for the others.
QString MotivoSafra(int iMotivo, bool bBradesco);
// Bic's return occurrence rows, which Sicoob through Bradesco's start from.
const TTabelaOcorrencias& OcorrenciasBic();
// the periphery banks the windows do not offer
const TLayoutCnab& LayoutCecred();
const TLayoutCnab& LayoutMercantil();
const TLayoutCnab& LayoutBRB();
const TLayoutCnab& LayoutAmazonia();
const TLayoutCnab& LayoutBanestes();
const TLayoutCnab& LayoutBanrisul();

// A field a return file is only read by (the beneficiary it names ...).
TCampo Lido(int ini, int tam, const char* sNome);
// The bank's number in three digits ("341").
QString Banco3(const TContexto& c);
// The first 17 positions every CNAB 240 segment shares: bank, batch "0001", "3", the sequence in
// the batch, the segment letter, a blank and the movement code.
QList<TCampo> InicioSegmento(QChar cSegmento, int iSequencia, const TFonte& movimento);
// "1" for a person, "2" for a company (a beneficiary has no other kind).
QString TipoInscricao(TZvPessoa p);
// The amount in cents as a number text.
QString Cents(const TMoeda& m);
// The CNAB 400 movement codes of Bradesco, which Sicoob and Sicredi (but "08") write too.
QString Movimento400(TZvTipoOcorrencia o);
// Whether the title goes to protest: a protest date after its due date.
bool Protesta(const TZvTitulo& t);
// A segment of the banks that write three per title (P, Q, R): its sequence 3i+1 to 3i+3.
TRegistro Segmento3(QChar cSegmento, const TContexto& c, const TFonte& movimento);
// A segment of the banks that write two per title (P, Q) with movement "01": its sequence
// 2i+1 or 2i+2.
TRegistro Segmento2(QChar cSegmento);
// Segment Q's payer, positions 18 to 153 of the FEBRABAN frame: kind ("2" a company, else "1"),
// tax number, name (40), street, number and complement (40), district, postal code, city, state.
QList<TCampo> Pagador240();
// The return records of the FEBRABAN CNAB 240 frame: segment T (occurrence code at 16, document
// number at 59, due date at 74, the title's value at 82) with the bank's our-number fields, which
// lie within 38 to 58, and segment U (paid value at 78, occurrence date at 138, credit date at 146);
// extrasT are the bank's further fields of segment T past 96 (reasons ...), extrasU those of
// segment U (its amounts).
QList<TRegistroRetorno> Retorno240(const QList<TCampo>& nossoNumero, const QList<TCampo>& extrasT = {},
                                   const QList<TCampo>& extrasU = {});
// The title record of a CNAB 400 return, marked by sMarca at 1: occurrence code at 109, its date
// at 111, document number at 117, due date at 147, the title's value at 153, paid value at 254,
// the credit date at iCredito (ddmmyy, or as fCredito says) and the sequence at 395, with the
// bank's our-number fields and its extras (reasons, wallet ...).
QList<TRegistroRetorno> Retorno400(const QString& sMarca, const QList<TCampo>& nossoNumero, int iCredito,
                                   TFormato fCredito = TFormato::D6, const QList<TCampo>& extras = {});
// A date of the CNAB 400 tables that the banks write as zeros when it is before 01/01/2000 (an
// empty date included).
QDate Data2000(const QDate& d);
// The sum in cents of the file's titles (the trailers' totals).
qint64 TotalCentavos(const TContexto& c);
// What Caixa's two collections (SIGCB and SICOB) share: the CNAB 240 species codes ("CH" 01 to
// "PC" 22, then SIGCB's "NF", "DD", "CPR"; 99 for another), segment P's issue and distribution
// code (sClienteEmite for the beneficiary issuing, "11", "41", "52" for the bank), and the texts
// of the fee reasons 1 to 11.
QString EspecieCaixa240(const QString& sEspecie, bool bSicob);
QString EmissaoCaixa240(TZvResponEmissao r, const QString& sClienteEmite);
const QHash<int, QString>& TarifasCaixa();
// SIGCB's CNAB 400 return occurrence texts, which SICOB's table starts from; the file trailer
// of Caixa's CNAB 240 (three segments a title).
const TTabelaOcorrencias& OcorrenciasCaixa400();
// The amounts both Caixa returns carry: CNAB 400 IOF at 215, rebate 228, discount 241, interest
// 267 and other credits 280; CNAB 240 segment U interest at 18, discount 33, rebate 48, IOF 63,
// other expenses 108 and other credits 123.
QList<TCampo> ValoresCaixa400();
QList<TCampo> ValoresCaixa240U();
// The CNAB 240 batch header's tax number (line 1: "1" at 18 a person, its last 11 digits of
// 23-33; a company the last 14 of 19-33).
TZvPessoa TipoInscricaoRetorno240(const QString& sLote);
QString CnpjCpfRetorno240(const QString& sLote, TZvPessoa p);
const TRegistro& TrailerArquivoCaixa240();
// What the FEBRABAN CNAB 240 headers of a return say of the file: its number (file header
// 158-163), its date (144-151) and the credit date (batch header 200-207).
void DatasRetorno240(TDUDuRozide& b, const QStringList& linhas);
// Every record of a CNAB 400 file with its ASCII letters upper-cased.
QStringList Maiusculas(QStringList l);

} // namespace Cnab

namespace Cnab {
// The reason texts several banks share (CnabMotivos.cpp): FEBRABAN's CNAB 240 rejections as
// plain texts; Banco do Brasil's CNAB 400 refusals, write-offs (15 by layout), settlements,
// entries, collection-kind changes and CNAB 240 fees, each "NN-" and the text.
const QHash<int, QString>& RecusasFebraban240();
const QHash<int, QString>& RecusasBrasil400();
const QHash<int, QString>& BaixasBrasil(bool b400);
const QHash<int, QString>& LiquidacoesBrasil400();
const QHash<int, QString>& EntradasBrasil();
const QHash<int, QString>& TipoCobrancaBrasil();
const QHash<int, QString>& TarifasBrasil240();
// The text of a reason a bank does not list: its code in two digits and " - Outros Motivos".
QString OutrosMotivos(const QString& sCodigo);
// A reason read into the title with its text.
void AcrescentaMotivo(TZvTitulo& t, const QString& sCodigo, const QString& sTexto);
// The reasons a CNAB 240 segment T gives in its n fields of two at 214 (none for another segment);
// blank ones are none.
QStringList MotivosSegmentoT(const QString& sLinha, int n = 5);
// The beneficiary a CNAB 400 header of Banco do Brasil's frame names (Cecred, Banco da Amazônia):
// name at 47, agency at 27 and its digit at 31, account at 32 and its digit at 40.
void CedenteDoCabecalho400(TZvCedente& ced, const QString& sCabecalho);
// Banco do Brasil's return occurrence tables and its CNAB 400 fine record ("5", "99"), which
// Banco da Amazônia's tables and Cecred's remittance start from.
const TTabelaOcorrencias& OcorrenciasBrasil(bool b400);
const TRegistro& MultaBrasil400();
} // namespace Cnab
