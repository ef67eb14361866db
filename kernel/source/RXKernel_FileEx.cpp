/*
 * Supplies the empty constructor and destructor; CRXKernel_File initialises the fields.
 */
#include "RXKernel_FileEx.h"

CRXKernel_FileEx::CRXKernel_FileEx() {}

CRXKernel_FileEx::~CRXKernel_FileEx() {}
