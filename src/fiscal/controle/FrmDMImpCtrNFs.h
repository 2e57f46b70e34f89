#pragma once
// The printed listing of a control list ("Impressão dos controles de Notas (NFC-E e NF-E)"): the
// listed documents with the period, the model word and the list's total, in the report preview.
class IListaCtrNF;

// "Imprimir Relação" of the list.
void ImprimeRelacaoCtrNF(IListaCtrNF& lista);
