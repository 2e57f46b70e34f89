/*
 * Builds the line layouts of the NF-e text format for versions 1.10, 2.00 and 3.10. The records
 * stand in constant tables of plain strings, split where a version has to put something of its own
 * in between. CarregarLayoutTXT picks a builder by version, the builder walks the tables in
 * document order, linhaTxt turns each row into a line, and IncluirLinhaLayout stores that line in
 * upper case. Nothing is cached or shared between calls, so the order of the result is exactly the
 * order in which the builder visits tables and rows.
 */
#include "dfe/nfe/NFeTxt.h"

namespace {

// One record of a layout: the group identifier that selects it, the record name, its fields
// separated by blanks (empty for a record without fields).
struct TRegistroTxt {
    // Not unique: several rows may carry the same key, as E01 does for E, E02 and E03, and each of
    // them becomes a line of its own.
    const char* chave;
    // Copied as it stands, so the header rows can hold bars and fixed text of their own, as in
    // "A|3.10|^id^".
    const char* registro;
    // nullptr and "" differ: nullptr ends the line right after the record name, while "" still
    // adds the bar, so M of 1.10 comes out as "<M01>", five blanks and "M|".
    const char* campos;
};

// Field lists shared by the versions.
constexpr const char* kEnderecoTxt = "xLgr nro xCpl xBairro cMun xMun UF CEP cPais xPais fone";
// Has no CNPJ, because the layouts that use it put CNPJ and CPF in records of their own (F02 and
// F02a, G02 and G02a). The F and G rows of 1.10 start with CNPJ and therefore spell out their
// list.
constexpr const char* kLocalTxt = "xLgr nro xCpl xBairro cMun xMun UF";
// Serves N09 and N10 of 1.10 and 2.00. The same records in 3.10 end with vICMSDeson and
// motDesICMS, so they have their own lists.
constexpr const char* kIcms70Txt = "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST";

// What the three versions share from the item's ICMS to the end of the document; the keys and
// fields that differ come in the tables of each version.
const TRegistroTxt kImpostosTxt[] = {
    {"O01", "O", "clEnq CNPJProd cSelo qSelo cEnq"},
    {"O07", "O07", "CST vIPI"},
    {"O07", "O10", "vBC pIPI"},
    {"O07", "O11", "qUnid vUnid"},
    {"O08", "O08", "CST"},
    {"P01", "P", "vBC vDespAdu vII vIOF"},
    {"Q01", "Q", ""},
    {"Q02", "Q02", "CST vBC pPIS vPIS"},
    {"Q03", "Q03", "CST qBCProd vAliqProd vPIS"},
    {"Q04", "Q04", "CST"},
    {"Q05", "Q05", "CST vPIS"},
    {"Q05", "Q07", "vBC pPIS"},
    {"Q05", "Q10", "qBCProd vAliqProd"},
    {"R01", "R", "vPIS"},
    {"R01", "R02", "vBC pPIS"},
    {"R01", "R04", "qBCProd vAliqProd"},
    {"S01", "S", ""},
    {"S02", "S02", "CST vBC pCOFINS vCOFINS"},
    {"S03", "S03", "CST qBCProd vAliqProd vCOFINS"},
    {"S04", "S04", "CST"},
    {"S05", "S05", "CST vCOFINS"},
    {"S05", "S07", "vBC pCOFINS"},
    {"S05", "S09", "qBCProd vAliqProd"},
    {"T01", "T", "vCOFINS"},
    {"T01", "T02", "vBC pCOFINS"},
    {"T01", "T04", "qBCProd vAliqProd"},
};

// Also the base of 2.00: layout1xx2xxTxt finds the rows to replace or extend by their record name,
// so renaming a row here makes 2.00 silently fall back to the 1.10 fields. The table ends at N10
// because the groups added by 2.00 and then kImpostosTxt follow it. Where a field list runs over
// two literals, the blank at the end of the first is needed, or the compiler joins two field names
// into one.
const TRegistroTxt kLayout110[] = {
    {"B01", "NOTA FISCAL|1", nullptr},
    {"B01", "A|1.10|^id^", nullptr},
    {"B01", "B", "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt tpNF cMunFG TpImp TpEmis CDV TpAmb FinNFe "
                 "ProcEmi VerProc"},
    {"B12a", "B13", "refNFe"},
    {"B14", "B14", "cUF AAMM CNPJ mod serie nNF"},
    {"C01", "C", "xNome xFant IE IEST IM CNAE"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", kEnderecoTxt},
    {"D01", "D", "CNPJ xOrgao matr xAgente fone UF nDAR dEmi vDAR repEmi dPag"},
    {"E01", "E", "xNome IE ISUF"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E05", "E05", kEnderecoTxt},
    {"F01", "F", "CNPJ xLgr nro xCpl xBairro cMun xMun UF"},
    {"G01", "G", "CNPJ xLgr nro xCpl xBairro cMun xMun UF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI Genero CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib "
                 "VFrete VSeg VDesc"},
    {"I18", "I18", "nDI dDI xLocDesemb UFDesemb dDesemb cExportador"},
    {"I25", "I25", "nAdicao nSeqAdic cFabricante vDescDI"},
    {"J01", "J", "TpOp Chassi CCor XCor Pot CM3 PesoL PesoB NSerie TpComb NMotor CMKG Dist RENAVAM AnoMod "
                 "AnoFab TpPint TpVeic EspVeic VIN CondVeic CMod"},
    {"K01", "K", "nLote qLote dFab dVal vPMC"},
    {"L00", "L", "tpArma nSerie nCano descr"},
    {"L01", "L01", "cProdANP CODIF qTemp"},
    {"L105", "L105", "qBCProd vAliqProd vCIDE"},
    {"L109", "L109", "vBCICMS vICMS vBCICMSST vICMSST"},
    {"L114", "L114", "vBCICMSSTDest vICMSSTDest"},
    {"L117", "L117", "vBCICMSSTCons vICMSSTCons UFCons"},
    {"M01", "M", ""},
    {"N01", "N", ""},
    {"N02", "N02", "orig CST modBC vBC pICMS vICMS"},
    {"N03", "N03", "orig CST modBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N04", "N04", "orig CST modBC pRedBC vBC pICMS vICMS"},
    {"N05", "N05", "orig CST modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N06", "N06", "orig CST"},
    {"N07", "N07", "orig CST modBC pRedBC vBC pICMS vICMS"},
    {"N08", "N08", "orig CST vBCST vICMSST"},
    {"N09", "N09", kIcms70Txt},
    {"N10", "N10", kIcms70Txt},
};

// Follows kImpostosTxt in both 1.10 and 2.00. The rows U, X and Z04 are looked up by name when
// 2.00 is built.
const TRegistroTxt kFim110[] = {
    {"U01", "U", "vBC vAliq vISSQN cMunFG cListServ"},
    {"W01", "W", ""},
    {"W02", "W02", "vBC vICMS vBCST vST vProd vFrete vSeg vDesc vII vIPI vPIS vCOFINS vOutro vNF"},
    {"W17", "W17", "vServ vBC vISS vPIS vCOFINS"},
    {"W23", "W23", "vRetPIS vRetCOFINS vRetCSLL vBCIRRF vIRRF vBCRetPrev vRetPrev"},
    {"X01", "X", "modFrete"},
    {"X03", "X03", "xNome IE xEnder xMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "vServ vBCRet pICMSRet vICMSRet CFOP cMunFG"},
    {"X18", "X18", "placa UF RNTC"},
    {"X22", "X22", "placa UF RNTC"},
    {"X26", "X26", "qVol esp marca nVol pesoL pesoB"},
    {"X33", "X33", "nLacre"},
    {"Y01", "Y", ""},
    {"Y02", "Y02", "nFat vOrig vDesc vLiq"},
    {"Y07", "Y07", "nDup dVenc vDup"},
    {"Z01", "Z", "infAdFisco infCpl"},
    {"Z04", "Z04", "xCampo xTexto"},
    {"Z10", "Z10", "nProc indProc"},
    {"ZA01", "ZA", "UFEmbarq xLocEmbarq"},
    {"ZB01", "ZB", "xNEmp xPed xCont"},
};

// Used as it is, with no replacement by record name, so a change here touches 3.10 alone. It stops
// at N10 because kIcms200Txt, which 2.00 also uses, comes next.
const TRegistroTxt kLayout310[] = {
    {"B", "NOTA FISCAL|1", nullptr},
    {"B01", "A|3.10|^id^", nullptr},
    {"B01", "B", "cUF cNF NatOp indPag mod serie nNF dhEmi dhSaiEnt tpNF idDest cMunFG tpImp tpEmis CDV tpAmb "
                 "finNFe indFinal indPres procEmi verProc dhCont xJust"},
    {"BA", "BA02", "refNFe"},
    {"BA03", "BA03", "cUF AAMM CNPJ mod serie nNF"},
    {"BA10", "BA10", "cUF AAMM IE mod serie nNF"},
    {"BA13", "BA13", "CNPJ"},
    {"BA14", "BA14", "CPF"},
    {"BA20", "BA20", "mod nECF nCOO"},
    {"C01", "C", "xNome xFant IE IEST IM CNAE CRT"},
    {"C01", "C02", "CNPJ"},
    {"C01", "C02a", "CPF"},
    {"C05", "C05", kEnderecoTxt},
    {"D01", "D", "CNPJ xOrgao matr xAgente fone UF nDAR dEmi vDAR repEmi dPag"},
    {"E01", "E", "xNome indIEDest IE ISUF IM email"},
    {"E01", "E02", "CNPJ"},
    {"E01", "E03", "CPF"},
    {"E01", "E03a", "idEstrangeiro"},
    {"E05", "E05", kEnderecoTxt},
    {"F01", "F", kLocalTxt},
    {"F01", "F02", "CNPJ"},
    {"F01", "F02a", "CPF"},
    {"G01", "G", kLocalTxt},
    {"G01", "G02", "CNPJ"},
    {"G01", "G02a", "CPF"},
    {"G01", "GA02", "CNPJ"},
    {"G01", "GA03", "CPF"},
    {"H01", "H", "NItem InfAdProd"},
    {"I01", "I", "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib VUnTrib VFrete "
                 "VSeg VDesc VOutro indTot xPed nItemPed nFCI"},
    {"I05A", "I05a", "NVE"},
    {"I05c", "I05c", "CEST"},
    {"I18", "I18", "nDI dDI xLocDesemb UFDesemb dDesemb tpViaTransp vAFRMM tpIntermedio CNPJ UFTerceiro "
                   "cExportador"},
    {"I25", "I25", "nAdicao nSeqAdic cFabricante vDescDI nDraw"},
    {"I50", "I50", "nDraw"},
    {"I52", "I52", "nRE chNFe qExport"},
    {"J01", "JA", "tpOp chassi cCor xCor pot cilin pesoL pesoB nSerie tpComb nMotor CMT dist anoMod anoFab "
                  "tpPint tpVeic espVeic VIN condVeic cMod cCorDENATRAN lota tpRest"},
    {"K01", "K", "nLote qLote dFab dVal vPMC"},
    {"L01", "L", "tpArma nSerie nCano descr"},
    {"LA", "LA", "CProdANP PpMixGN CODIF QTemp UFCons"},
    {"LA07", "LA07", "qBCProd vAliqProd vCIDE"},
    {"LB", "LB", "nRECOPI"},
    {"M01", "M", "vTotTrib"},
    {"N01", "N", ""},
    {"N02", "N02", "orig CST modBC vBC pICMS vICMS"},
    {"N03", "N03", "orig CST modBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N04", "N04", "orig CST modBC pRedBC vBC pICMS vICMS vICMSDeson motDesICMS"},
    {"N05", "N05", "orig CST modBCST pMVAST pRedBCST vBCST pICMSST vICMSST vICMSDeson motDesICMS"},
    {"N06", "N06", "orig CST vICMSDeson motDesICMS"},
    {"N07", "N07", "orig CST modBC pRedBC vBC pICMS vICMSOp pDif vICMSDif vICMS"},
    {"N08", "N08", "orig CST vBCSTRet vICMSSTRet"},
    {"N09", "N09", "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST "
                   "vICMSDeson motDesICMS"},
    {"N10", "N10", "orig CST modBC pRedBC vBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST "
                   "vICMSDeson motDesICMS"},
};

// The partition, retained-ST and simplified-regime ICMS groups, from 2.00 on.
const TRegistroTxt kIcms200Txt[] = {
    {"N10a", "N10a", "orig CST modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pBCOp "
                     "UFST"},
    {"N10b", "N10b", "orig CST vBCSTRet vICMSSTRet vBCSTDest vICMSSTDest"},
    {"N10c", "N10c", "orig CSOSN pCredSN vCredICMSSN"},
    {"N10d", "N10d", "orig CSOSN"},
    {"N10e", "N10e", "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST pCredSN vCredICMSSN"},
    {"N10f", "N10f", "orig CSOSN modBCST pMVAST pRedBCST vBCST pICMSST vICMSST"},
    {"N10g", "N10g", "orig CSOSN vBCSTRet vICMSSTRet"},
    {"N10h", "N10h", "orig CSOSN modBC vBC pRedBC pICMS vICMS modBCST pMVAST pRedBCST vBCST pICMSST vICMSST "
                     "pCredSN vCredICMSSN"},
};

// A table apart from kFim310Depois because its row belongs after the ICMS groups and before the O
// records of kImpostosTxt.
const TRegistroTxt kFim310[] = {
    {"NA", "NA", "vBCUFDest pFCPUFDest pICMSUFDest pICMSInter pICMSInterPart vFCPUFDest vICMSUFDest "
                 "vICMSUFRemet"},
};

// The part of 3.10 after the shared tax records, from U to the end of the layout.
const TRegistroTxt kFim310Depois[] = {
    {"U01", "U", "vBC vAliq vISSQN cMunFG cListServ vDeducao vOutro vDescIncond vDescCond vISSRet indISS "
                 "cServico cMun cPais nProcesso indIncentivo"},
    {"UA", "UA", "ImpostoDevol PDevol IPI VIPIDevol"},
    {"W01", "W", ""},
    {"W02", "W02", "vBC vICMS vICMSDeson vBCST vST vProd vFrete vSeg vDesc vII vIPI vPIS vCOFINS vOutro vNF "
                   "vTotTrib"},
    {"W04c", "W04c", "vFCPUFDest"},
    {"W04e", "W04e", "vICMSUFDest"},
    {"W04g", "W04g", "vICMSUFRemet"},
    {"W17", "W17", "vServ vBC vISS vPIS vCOFINS dCompet vDeducao vOutro vDescIncond vDescCond vISSRet cRegTrib"},
    {"W23", "W23", "vRetPIS vRetCOFINS vRetCSLL vBCIRRF vIRRF vBCRetPrev vRetPrev"},
    {"X01", "X", "modFrete vagao balsa"},
    {"X03", "X03", "xNome IE xEnder xMun UF"},
    {"X03", "X04", "CNPJ"},
    {"X03", "X05", "CPF"},
    {"X11", "X11", "vServ vBCRet pICMSRet vICMSRet CFOP cMunFG"},
    {"X18", "X18", "placa UF RNTC"},
    {"X22", "X22", "placa UF RNTC"},
    {"X26", "X26", "qVol esp marca nVol pesoL pesoB"},
    {"X26", "X33", "NLacre"},
    {"Y01", "Y", ""},
    {"Y02", "Y02", "nFat vOrig vDesc vLiq"},
    {"Y07", "Y07", "nDup dVenc vDup"},
    {"YA", "YA", "TPag VPag Card CNPJ TBand CAut"},
    {"Z01", "Z", "infAdFisco infCpl"},
    {"Z04", "Z04", "xCampo xTexto"},
    {"Z07", "Z07", "xCampo xTexto"},
    {"Z10", "Z10", "nProc indProc"},
    {"ZA", "ZA", "UFSaidaPais xLocExporta xLocDespacho"},
    {"ZB", "ZB", "xNEmp xPed xCont"},
    {"ZC", "ZB", "Safra Ref QTotMes QTotAnt QTotGer VFor VTotDed VLiqFor"},
    {"ZC04", "ZC04", "dia qtde"},
    {"ZC10", "ZC10", "xDed vDed"},
};

// "<KEY>", blanks to the record's column, the record, then "|" and every field with its mark.
QString linhaTxt(const TRegistroTxt& r)
{
    // The key is padded to ten characters, so the record name starts at the eleventh whatever the
    // key's length: "<E01>" gets five blanks and "<B12a>" four. leftJustified does not cut a
    // longer text, so a key of more than eight characters would push the record out of its column.
    QString l = (QLatin1Char('<') + QLatin1String(r.chave) + QLatin1Char('>')).leftJustified(10, QLatin1Char(' '));
    l += QLatin1String(r.registro);
    // Tests the pointer and not the length, which keeps the header rows free of a closing bar. It
    // also has to come before fromLatin1, which would turn nullptr into an empty string and lose
    // the difference.
    if (!r.campos)
        return l;
    l += QLatin1Char('|');
    // Skipping empty parts makes an empty list yield no field at all, and lets a doubled blank
    // pass without creating a nameless field.
    const QStringList campos = QString::fromLatin1(r.campos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The mark is given by its code, so it does not depend on the encoding of the source. Row E02
    // becomes "E02|CNPJ¨|" after the padded key.
    for (const QString& c : campos)
        l += c + QChar(0x00A8) + QLatin1Char('|');
    return l;
}

// The array is taken by reference so that its size is deduced; rows can be added to a table
// without keeping a count anywhere.
template <std::size_t N>
void incluiTxt(const TRegistroTxt (&registros)[N], QStringList& layout)
{
    for (const TRegistroTxt& r : registros)
        IncluirLinhaLayout(linhaTxt(r), layout);
}

// For a row that differs from the table or is missing there; it takes the same path as the table
// rows, so both get the same form.
void incluiUmTxt(const char* chave, const char* registro, const char* campos, QStringList& layout)
{
    IncluirLinhaLayout(linhaTxt({chave, registro, campos}), layout);
}

// 1.10 and 2.00 share their frame; 2.00 adds the groups of its layout and fields to some records.
QStringList layout1xx2xxTxt(bool v200)
{
    QStringList l;
    for (const TRegistroTxt& r : kLayout110) {
        // Compared with the table's own spelling, before the line is put in upper case, and as a
        // whole name: "L" does not match "L01".
        const QString registro = QLatin1String(r.registro);
        if (v200 && registro == QLatin1String("A|1.10|^id^")) {
            incluiUmTxt("B01", "A|2.00|^id^", nullptr, l);
        } else if (v200 && registro == QLatin1String("B") && QLatin1String(r.chave) == QLatin1String("B01")) {
            // hSaiEnt goes in after dSaiEnt, not at the end, so tpNF moves from the tenth field to
            // the eleventh.
            incluiUmTxt("B01", "B", "cUF cNF NatOp indPag mod serie nNF dEmi dSaiEnt hSaiEnt tpNF cMunFG TpImp TpEmis "
                                    "CDV TpAmb FinNFe ProcEmi VerProc dhCont xJust",
                        l);
        } else if (v200 && registro == QLatin1String("C")) {
            incluiUmTxt("C01", "C", "xNome xFant IE IEST IM CNAE CRT", l);
        } else if (v200 && registro == QLatin1String("E")) {
            incluiUmTxt("E01", "E", "xNome IE ISUF email", l);
        } else if (v200 && (registro == QLatin1String("F") || registro == QLatin1String("G"))) {
            // One row of 1.10 becomes three: the address without CNPJ, then one record for CNPJ
            // and one for CPF, all under the key of the original row.
            const bool f = registro == QLatin1String("F");
            incluiUmTxt(r.chave, r.registro, kLocalTxt, l);
            incluiUmTxt(r.chave, f ? "F02" : "G02", "CNPJ", l);
            incluiUmTxt(r.chave, f ? "F02a" : "G02a", "CPF", l);
        } else if (v200 && registro == QLatin1String("I")) {
            // Not just an extension of the 1.10 list: Genero is dropped, so CFOP moves from
            // seventh to sixth, and the new fields follow VDesc.
            incluiUmTxt("I01", "I", "CProd CEAN XProd NCM EXTIPI CFOP UCom QCom VUnCom VProd CEANTrib UTrib QTrib "
                                    "VUnTrib VFrete VSeg VDesc VOutro indTot xPed nItemPed nFCI",
                        l);
        } else if (v200 && registro == QLatin1String("J")) {
            // cilin and CMT stand where 1.10 has CM3 and CMKG, RENAVAM is gone, and cCorDENATRAN,
            // lota and tpRest close the list.
            incluiUmTxt("J01", "J", "tpOp chassi cCor xCor pot cilin pesoL pesoB nSerie tpComb nMotor CMT dist "
                                    "anoMod anoFab tpPint tpVeic espVeic VIN condVeic cMod cCorDENATRAN lota tpRest",
                        l);
        } else if (v200 && registro == QLatin1String("L01")) {
            incluiUmTxt("L01", "L01", "cProdANP CODIF qTemp UFCons", l);
        } else if (v200 && registro == QLatin1String("N06")) {
            incluiUmTxt("N06", "N06", "orig CST vICMS motDesICMS", l);
        } else if (v200 && registro == QLatin1String("N08")) {
            incluiUmTxt("N08", "N08", "orig CST vBCSTRet vICMSSTRet", l);
        } else {
            IncluirLinhaLayout(linhaTxt(r), l);
        }
        // Separate from the chain above because B14 itself is kept: the chain has already added
        // it, and these five records follow it, ahead of C.
        if (v200 && registro == QLatin1String("B14")) {
            incluiUmTxt("B20a", "B20a", "cUF AAMM IE mod serie nNF", l);
            incluiUmTxt("B20d", "B20d", "CNPJ", l);
            incluiUmTxt("B20e", "B20e", "CPF", l);
            incluiUmTxt("B20i", "B20i", "refCTe", l);
            incluiUmTxt("B20j", "B20j", "mod nECF nCOO", l);
        }
        // N10 is the last row of kLayout110, so these groups end the ICMS part and come right
        // before kImpostosTxt.
        if (v200 && registro == QLatin1String("N10"))
            incluiTxt(kIcms200Txt, l);
    }
    incluiTxt(kImpostosTxt, l);
    for (const TRegistroTxt& r : kFim110) {
        const QString registro = QLatin1String(r.registro);
        if (v200 && registro == QLatin1String("U"))
            incluiUmTxt("U01", "U", "vBC vAliq vISSQN cMunFG cListServ cSitTrib", l);
        else if (v200 && registro == QLatin1String("X"))
            incluiUmTxt("X01", "X", "modFrete vagao balsa", l);
        else
            IncluirLinhaLayout(linhaTxt(r), l);
        // Places Z07 between Z04 and Z10, where 3.10 also has it.
        if (v200 && registro == QLatin1String("Z04"))
            incluiUmTxt("Z07", "Z07", "xCampo xTexto", l);
    }
    return l;
}

// The order of these calls is the order of the layout: records up to N10, the groups N10a to N10h,
// NA, the shared tax records from O to T, then U onwards.
QStringList layout310Txt()
{
    QStringList l;
    incluiTxt(kLayout310, l);
    incluiTxt(kIcms200Txt, l);
    incluiTxt(kFim310, l);
    incluiTxt(kImpostosTxt, l);
    incluiTxt(kFim310Depois, l);
    return l;
}

} // namespace

// Puts the whole line in upper case, key and record included, so "<B12a>" is stored as "<B12A>"
// and a search in the layout has to use upper case. Lines are appended without a check for
// duplicates.
void IncluirLinhaLayout(const QString& Linha, QStringList& Layout)
{
    Layout.append(Linha.toUpper());
}

// Builds a new list on each call. Blanks around the version are ignored, but the rest must match
// exactly: " 3.10 " is found, "3.1" is not.
QStringList CarregarLayoutTXT(const QString& Versao)
{
    const QString v = Versao.trimmed();
    if (v == QLatin1String("1.10"))
        return layout1xx2xxTxt(false);
    if (v == QLatin1String("2.00"))
        return layout1xx2xxTxt(true);
    if (v == QLatin1String("3.10"))
        return layout310Txt();
    // An unknown or empty version gives an empty list and no other sign, so the caller has to test
    // for it.
    return {};
}
